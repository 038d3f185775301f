#pragma once

// Coloca los hijos directos de un contenedor (o de una ventana) por las palabras de
// disposición de su texto de etiqueta ("ancho", "derecha", "abajo", ...). Se llama cada
// vez que el contenedor cambia de tamaño.

class QWidget;

namespace veldra::ventanas {

void disponer_hijos(QWidget* contenedor, int ancho_minimo);

}  // namespace veldra::ventanas
