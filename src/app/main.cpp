// pedidos-veldra: la entrada del programa. Las órdenes corren aquí, sin cargar ninguna
// biblioteca de ventanas; el programa de escritorio, --capturas y el catálogo pasan a
// pedidos-veldra-ventanas en el mismo proceso.

#include <iostream>

#include "principal.h"

int main(int argc, char** argv) {
    if (veldra::app::necesita_ventanas(argc, argv))
        return veldra::app::pasar_a_ventanas(argv, std::cerr);
    return veldra::app::principal(argc, argv, {});
}
