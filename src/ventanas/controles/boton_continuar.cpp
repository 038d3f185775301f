#include "boton_continuar.h"

// Provisional hasta la entrega de los botones.

namespace veldra::ventanas {

boton_continuar::boton_continuar(QWidget* padre) : QWidget(padre) {}

}  // namespace veldra::ventanas
