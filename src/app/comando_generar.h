#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::app {

// pedidos-veldra generar [--empresa E] [--desde C] [--hasta C] [--grupo-desde G]
//     [--grupo-hasta G] [--grupos G1,G2,...] [--descripcion PALABRAS] [--precio A|B|C|D]
//     [--sin-existencia] [--solo-con-existencia] [--orden ORDEN] [--archivo RUTA]
//     [--catalogo ARCHIVO.pdf]
// Escribe la hoja de pedido como el botón de la ventana. 0 si la escribió, 1 si no había
// productos o hubo un error, 2 si los argumentos no valen.
int comando_generar(const std::vector<std::string>& argumentos, const std::string& carpeta,
                    std::ostream& salida, std::ostream& errores);

// El catálogo digital de la tabla de trabajo que acaba de dejar la generación, como PDF en
// la ruta (absoluta); devuelve sus páginas y lanza Error si no se pudo escribir. Lo pone
// quien tiene con qué dibujar (el programa, con sus ventanas): esta biblioteca no las ve.
using EscritorCatalogo = std::function<int(nucleo::Sesion& s, const std::string& ruta_pdf)>;

// Como comando_generar; con --catalogo, tras escribir la hoja escribe también el catálogo
// con `escribir_catalogo`.
int comando_generar_con_catalogo(const std::vector<std::string>& argumentos,
                                 const std::string& carpeta, std::ostream& salida,
                                 std::ostream& errores, const EscritorCatalogo& escribir_catalogo);

}  // namespace veldra::app
