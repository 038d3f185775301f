#pragma once

// Las variables del programa, tal como las ven las condiciones y expresiones.

#include "expresion/variables.h"
#include "nucleo/sesion/globales.h"

namespace veldra::nucleo {

class VariablesPrograma : public expresion::Variables {
  public:
    explicit VariablesPrograma(const Globales& g) : g_(g) {}
    std::optional<tablas::Valor> valor(std::string_view nombre) const override {
        return g_.variable(nombre);
    }

  private:
    const Globales& g_;
};

}  // namespace veldra::nucleo
