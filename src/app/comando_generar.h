#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

// pedidos-veldra generar [--empresa E] [--desde C] [--hasta C] [--grupo-desde G]
//     [--grupo-hasta G] [--grupos G1,G2,...] [--descripcion PALABRAS] [--precio A|B|C|D]
//     [--sin-existencia] [--solo-con-existencia] [--orden ORDEN] [--archivo RUTA]
// Escribe la hoja de pedido como el botón de la ventana. 0 si la escribió, 1 si no había
// productos o hubo un error, 2 si los argumentos no valen.
int comando_generar(const std::vector<std::string>& argumentos, const std::string& carpeta,
                    std::ostream& salida, std::ostream& errores);

}  // namespace veldra::app
