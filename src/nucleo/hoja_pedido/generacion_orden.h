#pragma once

// El orden de las filas de salida01: ascendente por cada clave, los textos por sus códigos de
// carácter con el más corto completado con blancos, los números por su valor, y a igual
// clave el orden de llegada.

#include <cstddef>
#include <vector>

#include "tablas/valor.h"

namespace veldra::nucleo {

// `valores` tiene las filas una tras otra, `ancho_fila` valores cada una; `claves` son
// posiciones dentro de la fila. Devuelve los números de fila (desde 0) en su orden.
std::vector<size_t> ordenar_filas(const std::vector<tablas::Valor>& valores, size_t ancho_fila,
                                  const std::vector<size_t>& claves);

}  // namespace veldra::nucleo
