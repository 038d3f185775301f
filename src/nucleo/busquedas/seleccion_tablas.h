#pragma once

// Las dos tablas de trabajo de la selección múltiple, como archivos de la carpeta de
// trabajo con el nombre de su alias. Un archivo que ya existe se reemplaza sin preguntar.

#include <memory>
#include <string>

#include "nucleo/sesion/sesion.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

// Nombre del campo de la marca en la tabla completa y del número de registro en la vista.
inline constexpr const char* campo_tocado = "tocado";
inline constexpr const char* campo_registro = "registro";

// La tabla completa: todos los registros del origen, en su orden, con todos sus campos y
// `tocado` falso. Queda abierta en exclusiva (es nuestra).
std::unique_ptr<tablas::Tabla> crear_tabla_completa(Sesion& s, tablas::Tabla& origen,
                                                    const std::string& alias_origen,
                                                    const std::string& alias);
// La vista, vacía: los campos de la completa y `registro`.
std::unique_ptr<tablas::Tabla> crear_tabla_vista(Sesion& s, const tablas::Tabla& completa,
                                                 const std::string& alias);

}  // namespace veldra::nucleo
