#pragma once

// El lector de .ods (OpenDocument, el formato propio de LibreOffice): del paquete a la hoja
// activa, con las mismas celdas que da el lector de .xlsx para la misma hoja.

#include "modelo_hoja.h"
#include "zip_seguro.h"

namespace veldra::hoja::lectura {

// Si un zip es un paquete de OpenDocument y no de OOXML: sin _rels/.rels y con mimetype o
// content.xml.
bool es_paquete_ods(const ZipSeguro& zip);

// La hoja activa (la de settings.xml o, si no la dice o no existe, la primera).
Hoja leer_ods(ZipSeguro& zip);
// Las celdas a `receptor`, a medida que salen; devuelve el nombre de la hoja.
std::string leer_ods(ZipSeguro& zip, ReceptorCeldas& receptor);

}  // namespace veldra::hoja::lectura
