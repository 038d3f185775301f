#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra hoja ARCHIVO [--tipos]
int comando_hoja(const std::vector<std::string>& argumentos, std::ostream& salida,
                 std::ostream& errores);

}  // namespace veldra::app
