#pragma once

#include "programa.h"

namespace veldra::expresion {

// Evalúa el nodo con los registros actuales de `p`. La celda devuelta es la del nodo o la
// de uno de sus descendientes (IIF devuelve la de su rama) y vale hasta la siguiente
// evaluación.
const Celda& evaluar_nodo(Programa& p, int32_t nodo);

}  // namespace veldra::expresion
