// pedidos-veldra-ventanas: el programa entero, con las ventanas. Lo abre pedidos-veldra
// para el programa de escritorio, --capturas y "generar --catalogo"; también corre
// cualquier otra orden, igual que él.

#include "catalogo_cli.h"
#include "comando_capturas.h"
#include "principal.h"
#include "programa.h"

int main(int argc, char** argv) {
    using namespace veldra::app;
    Ventanas v;
    v.programa = ejecutar_programa;
    v.capturas = comando_capturas;
    v.catalogo = escribir_catalogo_pdf;
    return principal(argc, argv, v);
}
