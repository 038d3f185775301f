/*
 * Shows the shared clock from the control's own top-left corner (0, 0).
 */
#include "solohora.h"

namespace veldra::ventanas {

solohora::solohora(QWidget* padre) : reloj_base(padre, 0, 0) {
    setObjectName("solohora");
}

}  // namespace veldra::ventanas
