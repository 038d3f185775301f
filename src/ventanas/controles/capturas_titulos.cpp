#include "ventanas/capturas/capturas.h"

namespace veldra::ventanas {

void capturar_titulos(Capturador&) {}

}  // namespace veldra::ventanas
