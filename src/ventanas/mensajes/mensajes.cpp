#include "mensajes.h"

// Provisional: lo reemplaza la entrega de las ventanas de mensaje y de opción.

namespace veldra::ventanas {

bool f_mmm(const QString&, double) {
    return true;
}

QVariant f_ooo(const QString&, const QString& accion, const QString&) {
    if (accion.isEmpty()) return false;
    return 0;
}

}  // namespace veldra::ventanas
