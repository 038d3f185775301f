#pragma once

// La colocación de los hijos de un contenedor (o de una ventana) por las palabras de
// disposición de su texto de etiqueta, cada vez que el contenedor cambia de tamaño.

#include <string_view>

namespace veldra::nucleo {

struct Rectangulo {
    int izquierda = 0;
    int arriba = 0;
    int ancho = 0;
    int alto = 0;
    bool operator==(const Rectangulo&) const = default;
};

// Dónde va el hijo. Las palabras se buscan por contención y se prueban en este orden
// (un hijo puede llevar varias, y cada una ve lo que dejaron las anteriores): "ancho",
// "izquierda", "derecha", "centro", "abajo", "centrado", "alto", "alineado".
Rectangulo disponer(Rectangulo hijo, std::string_view etiqueta, int ancho_contenedor,
                    int alto_contenedor, int ancho_minimo);

}  // namespace veldra::nucleo
