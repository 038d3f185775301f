#pragma once

// pedidos-veldra --capturas DIR: un PNG de cada control en sus estados y de las ventanas
// de mensaje y de opción, dibujados sin pantalla.

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// `argc`/`argv` son los del proceso (los pide Qt). Estado 0 si se escribieron todas.
int comando_capturas(int argc, char** argv, const std::vector<std::string>& args,
                     const std::string& carpeta, std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
