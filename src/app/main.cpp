// pedidos-veldra: la entrada del programa y su interfaz de línea de órdenes.

#include <iostream>
#include <string>
#include <vector>

#include "comando_tabla.h"

namespace {

const char* ayuda =
    "Uso: pedidos-veldra ORDEN [ARGUMENTOS]\n"
    "Órdenes:\n"
    "  tabla ARCHIVO [--estructura]   muestra una tabla (o su estructura) como CSV\n";

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--ayuda" || args[0] == "-h" || args[0] == "--help") {
        (args.empty() ? std::cerr : std::cout) << ayuda;
        return args.empty() ? 2 : 0;
    }
    std::string orden = args[0];
    args.erase(args.begin());
    if (orden == "tabla") return veldra::app::comando_tabla(args, std::cout, std::cerr);
    std::cerr << "Orden desconocida: " << orden << "\n" << ayuda;
    return 2;
}
