// generar-inventario RUTA [CANTIDAD]: crea una tabla de inventario de ejemplo.

#include <iostream>
#include <string>

#include "inventario_ejemplo.h"
#include "tablas/error.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "Uso: generar-inventario RUTA [CANTIDAD]\n";
        return 2;
    }
    // std::stoul throws std::invalid_argument or std::out_of_range, and both end in the second
    // handler with code 2. A veldra::Error raised while creating the table prints its own message
    // and returns 1.
    try {
        uint32_t n = argc == 3 ? uint32_t(std::stoul(argv[2])) : 50;
        veldra::herramientas::crear_inventario(argv[1], n);
    } catch (const veldra::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception&) {
        std::cerr << "La cantidad no es válida.\n";
        return 2;
    }
    return 0;
}
