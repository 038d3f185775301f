#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra empresas: las empresas del archivo de empresas de VeldraNet (el ajuste
// archifis) como CSV: POSICION,EMPRESA,CARPETA y una línea por empresa.
int comando_empresas(const std::vector<std::string>& argumentos, const std::string& carpeta,
                     std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
