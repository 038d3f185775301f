#pragma once

// El compilador de claves de índice que el motor de tablas pide al abrir una tabla con
// índice estructural: cada expresión se compila con el lenguaje sobre los campos de la tabla.

#include <memory>

#include "tablas/claves_indice.h"

namespace veldra::expresion {

class CompiladorClavesExpresion : public tablas::CompiladorClaves {
  public:
    std::unique_ptr<tablas::EvaluadorClave> compilar(std::string_view expresion,
                                                     const tablas::Tabla& tabla) const override;
};

// El compilador compartido que llevan las OpcionesApertura de quien abre tablas con índice.
std::shared_ptr<const tablas::CompiladorClaves> compilador_claves();

}  // namespace veldra::expresion
