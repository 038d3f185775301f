#pragma once

// Las variables del programa que una expresión puede nombrar. El núcleo las implementa
// sobre sus globales; las pruebas y la línea de órdenes usan VariablesFijas.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tablas/valor.h"

namespace veldra::expresion {

class Variables {
  public:
    virtual ~Variables() = default;
    // El valor actual de la variable, o nullopt si no existe. El nombre llega en minúsculas.
    // Se consulta al compilar (para rechazar nombres desconocidos) y en cada evaluación.
    virtual std::optional<tablas::Valor> valor(std::string_view nombre) const = 0;
};

// Variables guardadas en un mapa; los nombres no distinguen mayúsculas.
class VariablesFijas : public Variables {
  public:
    void poner(std::string_view nombre, tablas::Valor valor);
    std::optional<tablas::Valor> valor(std::string_view nombre) const override;

  private:
    std::map<std::string, tablas::Valor, std::less<>> valores_;
};

}  // namespace veldra::expresion
