#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra tabla ARCHIVO [--estructura]
int comando_tabla(const std::vector<std::string>& argumentos, std::ostream& salida,
                  std::ostream& errores);

}  // namespace veldra::app
