#pragma once

// De texto a programa: análisis sintáctico por precedencias, resolución de nombres,
// comprobación de tipos conocidos y cálculo anticipado de las partes constantes.

#include <memory>
#include <string_view>

#include "ambito.h"
#include "expresion.h"
#include "programa.h"

namespace veldra::expresion {

std::unique_ptr<Programa> compilar_programa(std::string_view fuente, const Ambito& ambito,
                                            const OpcionesExpresion& opciones);

}  // namespace veldra::expresion
