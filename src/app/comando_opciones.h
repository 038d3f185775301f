#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra opciones [--archifis RUTA] [--mensa CARPETA] [--cimagen CARPETA]
//                         [--filtro CONDICION] [--columna A=Precio]...
int comando_opciones(const std::vector<std::string>& argumentos, const std::string& carpeta,
                     std::ostream& salida, std::ostream& errores);

// pedidos-veldra instalar --empresa NOMBRE --rif RIF [--clave-inicial CLAVE|-]
// Sin --clave-inicial, o con "-", la clave es la primera línea de la entrada estándar (en
// un terminal se pide en stderr y se escribe sin eco), para que no se vea entre los
// procesos.
int comando_instalar(const std::vector<std::string>& argumentos, const std::string& carpeta,
                     std::ostream& salida, std::ostream& errores);
// Lo mismo, con la clave que falte leída de `entrada`, sin pedirla.
int comando_instalar_leyendo(const std::vector<std::string>& argumentos, const std::string& carpeta,
                             std::istream& entrada, std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
