#pragma once

// Los estilos de celda de un .xlsx, reducidos a lo que el lector necesita: si el estilo
// número s (el atributo s de una celda, un índice en <cellXfs>) muestra una fecha.

#include <string>
#include <vector>

#include "zip_seguro.h"

namespace veldra::hoja::lectura {

// Un elemento por <xf> de <cellXfs>: si su numFmtId es un formato de fecha, por el código de
// <numFmts> si el libro lo define y si no por la lista de formatos integrados.
std::vector<bool> leer_estilos_fecha(ZipSeguro& zip, const std::string& parte);

}  // namespace veldra::hoja::lectura
