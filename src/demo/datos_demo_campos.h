#pragma once

// La estructura de las tablas de VeldraNet en los datos de demostración. Solo fija lo que
// el programa necesita (tipos, el ancho de item, grupo con el ancho de gruart, iva con el
// mismo tipo en el inventario y en los renglones) y unos campos más, como los de verdad.

#include <string_view>
#include <vector>

#include "tablas/campo.h"

namespace veldra::nucleo {

// Los campos de "vdcom" (el archivo de empresas), "vdctainv", "vdgruinv", "vdctacli",
// "vdnumped", "vdencped", "vdrenped" o "vdcambio". Lanza Error con otro nombre.
const std::vector<tablas::DefinicionCampo>& campos_veldranet(std::string_view tabla);

}  // namespace veldra::nucleo
