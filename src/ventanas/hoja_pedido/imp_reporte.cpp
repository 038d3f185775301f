#include "imp_reporte.h"

namespace veldra::ventanas {

void imp_reporte() {
    // El catálogo llega en su propia entrega: hasta entonces no hay nada que mostrar.
}

}  // namespace veldra::ventanas
