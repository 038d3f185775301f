#pragma once

// El arranque de una sesión, el mismo para la línea de órdenes y para las ventanas: la
// carpeta de la aplicación, los recursos instalados junto al ejecutable, el entorno y los
// ajustes leídos (inicio) y los pedidos que dejó a medias un proceso muerto.

#include <exception>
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

// Lo que la orden hará en la carpeta de la aplicación.
enum class Acceso {
    escritura,  // cambia tablas propias o deja archivos en ella
    lectura,    // solo lee: también vale una carpeta de otro usuario o de solo lectura
};

// Una sesión sobre `carpeta` (vacía: la de por omisión), creándola si falta, con el
// arranque hecho y los pedidos interrumpidos recuperados. Lanza Error si la carpeta no se
// puede crear o, para una orden que escribe, si no se puede escribir en ella. Sobre una
// carpeta que no se puede escribir la sesión queda con carpeta_solo_lectura.
std::unique_ptr<Sesion> abrir_sesion(Interfaz& interfaz, const std::string& carpeta,
                                     Acceso acceso = Acceso::escritura);

// El mensaje en castellano de una excepción que llegó hasta arriba: el de un Error tal
// cual; el de un error del sistema (std::filesystem, std::system_error) con su ruta y su
// causa en castellano; cualquier otra, como error interno con su texto, sin esconderla.
std::string mensaje_de_excepcion(const std::exception& e);

}  // namespace veldra::nucleo
