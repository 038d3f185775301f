#pragma once

// Los errores del lenguaje: al compilar (sintaxis, nombres) y al evaluar (tipos, límites).

#include <string>

#include "tablas/error.h"

namespace veldra::expresion {

// Números que CodigoError aún no nombra, con la numeración que conoce el usuario.
inline constexpr CodigoError error_sintaxis = static_cast<CodigoError>(10);
inline constexpr CodigoError alias_inexistente = static_cast<CodigoError>(13);
inline constexpr CodigoError division_por_cero = static_cast<CodigoError>(1307);
inline constexpr CodigoError texto_demasiado_largo = static_cast<CodigoError>(1903);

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
