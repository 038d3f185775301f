#pragma once

// Los textos compartidos de un .xlsx (sharedStrings.xml), que las celdas t="s" nombran por su
// número desde 0. Se leen por trozos con expat: crecen con los datos como la hoja.

#include <string>

#include "modelo_hoja.h"
#include "zip_seguro.h"

namespace veldra::hoja::lectura {

// El texto de cada <si> es el de todos sus <t>, sueltos o dentro de tramos <r> con formato,
// sin los de <rPh> (la lectura fonética del japonés), y con los _xHHHH_ ya decodificados.
BloqueTextos leer_textos_compartidos(ZipSeguro& zip, const std::string& parte);

}  // namespace veldra::hoja::lectura
