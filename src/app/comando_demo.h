#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra demo [DESTINO] [--forzar] [--productos N]: crea una carpeta de datos de
// VeldraNet de demostración (por omisión veldranet-demo en la carpeta de la aplicación) y
// deja los ajustes, la empresa y la clave inicial del programa apuntando a ella.
int comando_demo(const std::vector<std::string>& argumentos, const std::string& carpeta,
                 std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
