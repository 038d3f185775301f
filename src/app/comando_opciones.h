#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra opciones [--archifis RUTA] [--mensa CARPETA] [--cimagen CARPETA]
//                         [--filtro CONDICION] [--columna A=Precio]...
int comando_opciones(const std::vector<std::string>& argumentos, const std::string& carpeta,
                     std::ostream& salida, std::ostream& errores);

// pedidos-veldra instalar --empresa NOMBRE --rif RIF --clave-inicial CLAVE
int comando_instalar(const std::vector<std::string>& argumentos, const std::string& carpeta,
                     std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
