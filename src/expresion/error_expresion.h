#pragma once

// Los errores del lenguaje: al compilar (sintaxis, nombres) y al evaluar (tipos, límites).

#include <string>

#include "tablas/error.h"

namespace veldra::expresion {

// Los números del lenguaje, con los nombres que se usan aquí.
inline constexpr CodigoError error_sintaxis = CodigoError::sintaxis;
inline constexpr CodigoError alias_inexistente = CodigoError::alias_inexistente;
inline constexpr CodigoError division_por_cero = CodigoError::division_por_cero;
inline constexpr CodigoError texto_demasiado_largo = CodigoError::texto_demasiado_largo;

// Un error situado en el texto de la expresión: columna en caracteres, desde 1.
class ErrorExpresion : public Error {
  public:
    ErrorExpresion(CodigoError codigo, const std::string& detalle, int columna)
        : Error(codigo,
                detalle + (columna > 0 ? " (columna " + std::to_string(columna) + ")." : "."),
                "expresión", columna > 0 ? "columna " + std::to_string(columna) : ""),
          detalle_(detalle),
          columna_(columna) {}

    // El mensaje sin la columna ni el punto final.
    const std::string& detalle() const { return detalle_; }
    // 0 si el error no corresponde a un lugar del texto.
    int columna() const { return columna_; }

  private:
    std::string detalle_;
    int columna_;
};

}  // namespace veldra::expresion
