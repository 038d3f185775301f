#pragma once

// Las tablas de trabajo que deja cada lectura de una hoja ("tabla" + segundos, en la carpeta
// de la aplicación) no las borra nadie: una hoja de 1.000.000 de filas deja 359 MB. Al
// arrancar se borran las de días anteriores que ningún proceso vivo tiene abiertas.

#include <cstddef>
#include <string>

#include "tablas/fecha.h"

namespace veldra::nucleo {

// Borra de `carpeta` cada "tablaN.dbf" (N solo cifras, en minúsculas como las crea el
// programa) modificada antes del día `hoy` (hora local) y sin el bloqueo de apertura que
// toma quien la usa. Lo que no puede abrir, bloquear o borrar lo deja sin decir nada: es
// limpieza, no debe impedir el arranque. Devuelve cuántas borró.
size_t borrar_tablas_trabajo_viejas(const std::string& carpeta, const tablas::Fecha& hoy);

}  // namespace veldra::nucleo
