// generar-origen CARPETA: escribe las copias de origen de las tablas propias.

#include <iostream>

#include "nucleo/sesion/tablas_propias.h"
#include "tablas/error.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Uso: generar-origen CARPETA\n";
        return 2;
    }
    try {
        veldra::nucleo::crear_origen(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
