#pragma once

// Lo que un .ods dice fuera de sus celdas: si el paquete es una hoja de cálculo (mimetype),
// si está cifrado (META-INF/manifest.xml) y cuál es su hoja activa (settings.xml).

#include <string>

#include "zip_seguro.h"

namespace veldra::hoja::lectura {

// Rechaza el paquete si su mimetype es de otro documento (un texto, una presentación) o si
// el manifiesto dice que sus partes van cifradas (un .ods guardado con contraseña).
void comprobar_paquete_ods(ZipSeguro& zip);

// El nombre de la hoja activa según la primera vista de settings.xml (ActiveTable); "" si
// el archivo no lo dice (LibreOffice sin ventana no guarda vistas).
std::string hoja_activa_ods(ZipSeguro& zip);

}  // namespace veldra::hoja::lectura
