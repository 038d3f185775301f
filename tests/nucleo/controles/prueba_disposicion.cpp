// La colocación de los hijos por las palabras de su etiqueta.

#include <gtest/gtest.h>

#include "nucleo/controles/disposicion.h"

using namespace veldra::nucleo;

TEST(Disposicion, CadaPalabraYSusCombinaciones) {
    struct Caso {
        const char* etiqueta;
        Rectangulo hijo;
        int ancho_minimo;
        Rectangulo esperado;
    };
    // Contenedor de 800 × 600.
    const Caso casos[] = {
        {"", {10, 10, 100, 20}, 0, {10, 10, 100, 20}},
        {"ancho", {10, 10, 100, 20}, 0, {10, 10, 800, 20}},
        {"izquierda", {37, 10, 100, 20}, 0, {0, 10, 100, 20}},
        {"arriba-derecha", {10, 10, 200, 60}, 0, {595, 10, 200, 60}},
        {"centro", {10, 10, 101, 20}, 0, {349, 10, 101, 20}},
        {"abajo", {10, 10, 100, 20}, 0, {10, 580, 100, 20}},
        {"centrado", {10, 10, 100, 21}, 0, {10, 289, 100, 21}},
        {"alto", {10, 10, 100, 20}, 0, {10, 10, 100, 600}},
        {"alineado", {10, 10, 100, 20}, 700, {60, 10, 100, 20}},
        // La barra de estado del menú: a todo lo ancho, abajo.
        {"ancho-abajo-centro", {10, 10, 100, 20}, 0, {0, 580, 800, 20}},
        // Cada palabra ve lo que dejaron las anteriores.
        {"ancho-derecha", {10, 10, 100, 20}, 0, {-5, 10, 800, 20}},
        {"abajo-alto", {10, 10, 100, 20}, 0, {10, 580, 100, 600}},
        {"centro-alineado", {10, 10, 100, 20}, 600, {450, 10, 100, 20}},
        // Más ancho que el contenedor: la mitad negativa se trunca hacia el cero.
        {"centro", {10, 10, 901, 20}, 0, {-50, 10, 901, 20}},
        // Se busca tal cual, con mayúsculas.
        {"Ancho-Abajo", {10, 10, 100, 20}, 0, {10, 10, 100, 20}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(disponer(c.hijo, c.etiqueta, 800, 600, c.ancho_minimo), c.esperado) << c.etiqueta;
}
