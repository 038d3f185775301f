#pragma once

// El arranque sin ventanas: el entorno, las variables y los ajustes leídos de las tablas
// propias.

#include <optional>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// Aplica el entorno (fechas, separadores, comparación exacta fuera de consultas).
void los_sets(Sesion& s);
// Copia el registro de xcontrol, ya abierta y seleccionada, en los datos de la empresa.
bool datos_empresa(Sesion& s);
// Los pasos de tablas del arranque: entorno, xsistema, xcontrol, ximpresora, ajustes,
// fiscal vacía y colores.
void inicio(Sesion& s);

// Número del primer registro vivo de la tabla seleccionada, si tiene.
std::optional<uint32_t> primer_registro(tablas::Tabla& t);

}  // namespace veldra::nucleo
