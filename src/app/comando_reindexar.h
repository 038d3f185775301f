#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra reindexar [--empresa E]: rehace los índices .cdx de las tablas de la
// empresa desde sus .dbf; se niega mientras otro programa tenga abierta alguna.
int comando_reindexar(const std::vector<std::string>& argumentos, const std::string& carpeta,
                      std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
