#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra consulta ARCHIVO [--condicion EXPR] [--orden LISTA] [--campos LISTA]
//                         [--limite N]
// Los registros que cumplen la condición, como CSV igual al de `tabla`. Las listas se cortan
// en las comas que no están dentro de paréntesis ni de un texto; una columna puede llevar
// nombre con "expresión AS nombre". Los textos se comparan como en las consultas.
int comando_consulta(const std::vector<std::string>& argumentos, std::ostream& salida,
                     std::ostream& errores);

}  // namespace veldra::app
