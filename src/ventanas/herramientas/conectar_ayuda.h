#pragma once

// Las puertas de la ayuda: el calendario, el contacto, el manual, el cambio de módulo y la
// página web en el navegador del usuario.

#include "ventanas/base/contexto.h"

namespace veldra::ventanas {

void conectar_ayuda(Contexto& c);

}  // namespace veldra::ventanas
