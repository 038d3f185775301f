#include "ventanas/capturas/capturas.h"

namespace veldra::ventanas {

void capturar_botones(Capturador&) {}

}  // namespace veldra::ventanas
