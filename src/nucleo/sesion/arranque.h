#pragma once

// El arranque de una sesión, el mismo para la línea de órdenes y para las ventanas: la
// carpeta de la aplicación, los recursos instalados junto al ejecutable, el entorno y los
// ajustes leídos (inicio) y los pedidos que dejó a medias un proceso muerto.

#include <memory>
#include <string>
#include <vector>

#include "nucleo/comun/interfaz.h"
#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// La carpeta de la aplicación por omisión: $XDG_DATA_HOME/pedidos-veldra
// (o ~/.local/share/pedidos-veldra).
std::string carpeta_aplicacion_por_omision();

// Donde están los recursos instalados: ../share/pedidos-veldra desde la carpeta del
// ejecutable. La compilación deja sus ejecutables en bin/ y sus recursos en
// share/pedidos-veldra, así que la misma regla vale instalado y sin instalar.
std::vector<std::string> carpetas_instaladas();

// Una sesión sobre `carpeta` (vacía: la de por omisión), creándola si falta, con el
// arranque hecho y los pedidos interrumpidos recuperados. Lanza Error si la carpeta no se
// puede crear.
std::unique_ptr<Sesion> abrir_sesion(Interfaz& interfaz, const std::string& carpeta);

}  // namespace veldra::nucleo
