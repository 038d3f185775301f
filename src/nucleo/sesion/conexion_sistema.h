#pragma once

// Si el otro sistema está al alcance: si su archivo de empresas existe donde dicen los
// ajustes. Lo pregunta el menú principal cada 300 ms.

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// true si c_archifis (relativo a la carpeta de trabajo, con '\' o '/', sin distinguir
// mayúsculas) nombra un archivo que existe. Vacío, una carpeta o un archivo que no está:
// false. Nunca lanza: el menú lo pregunta sin parar.
bool sistema_conectado(const Sesion& s);

}  // namespace veldra::nucleo
