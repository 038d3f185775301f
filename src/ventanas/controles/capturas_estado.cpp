#include "ventanas/capturas/capturas.h"

namespace veldra::ventanas {

void capturar_estado(Capturador&) {}

}  // namespace veldra::ventanas
