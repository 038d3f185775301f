#pragma once

// Lo que el motor necesita del lenguaje de expresiones para llevar un índice: convertir el
// texto de una expresión de clave (o de filtro FOR) en algo que se evalúa sobre un registro.
// El motor no conoce el lenguaje (las capas solo miran hacia abajo): quien abre la tabla le
// pasa un compilador en OpcionesApertura, y la capa de expresiones lo implementa.

#include <memory>
#include <string_view>

#include "valor.h"

namespace veldra::tablas {

class Registro;
class Tabla;

class EvaluadorClave {
  public:
    virtual ~EvaluadorClave() = default;
    // El valor de la expresión sobre el registro; lanza una excepción si no se puede evaluar.
    virtual Valor evaluar(const Registro& registro) = 0;
};

class CompiladorClaves {
  public:
    virtual ~CompiladorClaves() = default;
    // Compila la expresión sobre los campos de la tabla; lanza una excepción (con su motivo
    // en el mensaje) si el lenguaje no la entiende.
    virtual std::unique_ptr<EvaluadorClave> compilar(std::string_view expresion,
                                                     const Tabla& tabla) const = 0;
};

}  // namespace veldra::tablas
