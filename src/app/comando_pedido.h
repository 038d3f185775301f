#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra pedido HOJA --cliente CODIGO [--empresa E] [--validar] [--repetir]
int comando_pedido(const std::vector<std::string>& argumentos, const std::string& carpeta,
                   std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
