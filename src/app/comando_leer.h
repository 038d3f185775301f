#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra leer HOJA: lee una hoja devuelta a la tabla de trabajo, como al elegirla en
// la ventana de crear el pedido, y muestra sus conteos y la ruta de la tabla. Estado 0 si se
// puede crear un pedido con ella, 1 si no (los avisos y su causa van a `errores`), 2 si la
// orden está mal escrita.
int comando_leer(const std::vector<std::string>& argumentos, const std::string& carpeta,
                 std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
