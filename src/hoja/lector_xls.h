#pragma once

// El lector de .xls (BIFF8, lo que escriben Excel 97-2003 y LibreOffice): el flujo Workbook
// de un archivo compuesto, su parte global (hojas, hoja activa, textos, formatos) y las
// celdas de la hoja activa.

#include <string>
#include <string_view>

#include "lector_limites.h"
#include "modelo_hoja.h"

namespace veldra::hoja::lectura {

// `workbook` es el flujo Workbook entero; `archivo`, el nombre para los mensajes.
Hoja leer_xls(std::string_view workbook, const std::string& archivo, const LimitesLectura& limites);
// Las celdas a `receptor`, a medida que salen.
HojaLeida leer_xls(std::string_view workbook, const std::string& archivo,
                   const LimitesLectura& limites, ReceptorCeldas& receptor);

}  // namespace veldra::hoja::lectura
