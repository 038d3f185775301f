#pragma once

// La hoja de pedido desde una tabla de trabajo abierta: la plantilla instalada, los nombres
// de los campos en mayúsculas como títulos y un registro por fila.

#include <string>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// Escribe la tabla del alias en una copia de plantilla/pedidox.xlsx guardada en `destino`
// (relativo a la carpeta de trabajo; sin extensión recibe ".xlsx"). Los textos van sin
// blancos alrededor (el código, con su apóstrofo, queda como texto con sus ceros), los
// números como números y los demás tipos dejan la celda como la tiene la plantilla.
// Devuelve la ruta escrita. Lanza Error si falta la plantilla o no se puede guardar.
std::string p_crear_excel(Sesion& s, const std::string& destino, const std::string& alias);
// Igual, con el avance por `avance` en vez de s.interfaz.
std::string p_crear_excel(Sesion& s, const std::string& destino, const std::string& alias,
                          Interfaz& avance);

}  // namespace veldra::nucleo
