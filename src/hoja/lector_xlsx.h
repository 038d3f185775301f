#pragma once

// El lector de .xlsx (Office Open XML, transicional o estricto): del paquete a la hoja activa.

#include <string>
#include <string_view>

#include "lector_limites.h"
#include "modelo_hoja.h"
#include "zip_seguro.h"

namespace veldra::hoja::lectura {

// `datos` es el zip entero; `archivo`, el nombre para los mensajes.
Hoja leer_xlsx(std::string_view datos, const std::string& archivo, const LimitesLectura& limites);
// Lo mismo con el zip ya abierto.
Hoja leer_xlsx(ZipSeguro& zip);
// Las celdas a `receptor`, a medida que salen.
HojaLeida leer_xlsx(ZipSeguro& zip, ReceptorCeldas& receptor);

}  // namespace veldra::hoja::lectura
