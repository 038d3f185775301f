#pragma once

// f_checa_internet: ¿se puede llegar ahora a la dirección del manual? Se intenta de verdad
// una conexión con su anfitrión (y su puerto), con un tiempo corto; el manual propio, un
// archivo local, no necesita red.

#include <QString>

namespace veldra::ventanas {

constexpr int espera_conexion_ms = 3000;

// true si la dirección no es http(s) (un archivo local) o si la conexión se estableció
// dentro de `espera_ms`; false si no se pudo (sin red, rechazada, sin respuesta, nombre que
// no existe o dirección mal formada).
bool f_checa_internet(const QString& direccion, int espera_ms = espera_conexion_ms);

}  // namespace veldra::ventanas
