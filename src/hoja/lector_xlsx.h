#pragma once

// El lector de .xlsx (Office Open XML, transicional o estricto): del paquete a la hoja activa.

#include <string>
#include <string_view>

#include "lector_limites.h"
#include "modelo_hoja.h"

namespace veldra::hoja::lectura {

// `datos` es el zip entero; `archivo`, el nombre para los mensajes.
Hoja leer_xlsx(std::string_view datos, const std::string& archivo, const LimitesLectura& limites);

}  // namespace veldra::hoja::lectura
