#include "ventanas/capturas/capturas.h"

namespace veldra::ventanas {

void capturar_formas(Capturador&) {}

}  // namespace veldra::ventanas
