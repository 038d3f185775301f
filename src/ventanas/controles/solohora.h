#pragma once

// El reloj y la fecha de la ventana de entrada.

#include "reloj_base.h"

namespace veldra::ventanas {

class solohora : public reloj_base {
    Q_OBJECT
  public:
    explicit solohora(QWidget* padre = nullptr);
};

}  // namespace veldra::ventanas
