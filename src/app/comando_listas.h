#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra clientes|articulos|grupos [--empresa E] [--buscar "PALABRAS"]: las filas
// que listaría la búsqueda de esa tabla de la empresa para esas palabras, en su orden, como
// CSV con los títulos de la búsqueda en la cabecera y sus columnas, sin blancos alrededor.
// Los clientes, solo los que cumplen la condición de los ajustes. 0 bien, 1 error, 2 mal uso.
int comando_listas(const std::string& orden, const std::vector<std::string>& argumentos,
                   const std::string& carpeta, std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
