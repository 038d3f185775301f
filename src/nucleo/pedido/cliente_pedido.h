#pragma once

// El cliente al que va un pedido: el código tal como está guardado en vdctacli de la
// empresa, comprobado como lo comprueba la búsqueda de clientes de la ventana.

#include <string>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// El código `pedido` (sin blancos alrededor) relleno al ancho de codcli, si ese cliente
// existe en vdctacli de `carpeta_empresa` y cumple la condición de clientes de los ajustes.
// Lanza Error si no existe, si no la cumple, o si la tabla o su campo codcli faltan.
std::string cliente_del_pedido(Sesion& s, const std::string& carpeta_empresa,
                               const std::string& pedido, const std::string& empresa);

}  // namespace veldra::nucleo
