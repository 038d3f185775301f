// Genera la plantilla de la hoja de pedido durante la compilación.
// Uso: generar-plantilla DESTINO

#include <cstdio>
#include <exception>

#include "hoja/plantilla_pedido.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: %s DESTINO\n", argv[0]);
        return 2;
    }
    try {
        veldra::hoja::generar_plantilla_pedido(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
