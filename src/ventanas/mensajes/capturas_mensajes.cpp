#include "ventanas/capturas/capturas.h"

namespace veldra::ventanas {

void capturar_mensajes(Capturador&) {}

}  // namespace veldra::ventanas
