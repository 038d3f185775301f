#include "nucleo/controles/disposicion.h"

namespace veldra::nucleo {

namespace {
bool lleva(std::string_view etiqueta, std::string_view palabra) {
    return etiqueta.find(palabra) != std::string_view::npos;
}
}  // namespace

Rectangulo disponer(Rectangulo h, std::string_view e, int ancho, int alto, int ancho_minimo) {
    // Las mitades se truncan hacia el cero, como la parte entera de siempre: un hijo más
    // ancho que el contenedor queda centrado con el borde izquierdo en negativo.
    if (lleva(e, "ancho")) h.ancho = ancho;
    if (lleva(e, "izquierda")) h.izquierda = 0;
    if (lleva(e, "derecha")) h.izquierda = ancho - h.ancho - 5;
    if (lleva(e, "centro")) h.izquierda = (ancho - h.ancho) / 2;
    if (lleva(e, "abajo")) h.arriba = alto - h.alto;
    if (lleva(e, "centrado")) h.arriba = (alto - h.alto) / 2;
    if (lleva(e, "alto")) h.alto = alto;
    if (lleva(e, "alineado")) h.izquierda += (ancho - ancho_minimo) / 2;
    return h;
}

}  // namespace veldra::nucleo
