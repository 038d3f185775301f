#pragma once

class QWidget;

namespace veldra::ventanas {

// Desvanece la ventana desde la opacidad `inicio` (0 a 255; más cuenta como 255) de 10 en
// 10 hasta 0, con una espera activa de `pausa` segundos tras cada nivel (no se atienden
// eventos mientras tanto). Con inicio 0 la ventana queda opaca. Siempre devuelve true.
bool desvanece(QWidget* ventana, int inicio, double pausa);

// La espera activa: vuelve cuando pasaron más de `segundos` (sin atender eventos).
void espera(double segundos);

}  // namespace veldra::ventanas
