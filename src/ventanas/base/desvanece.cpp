/*
 * Fades a window by stepping its opacity through computed levels, blocking the calling thread
 * between steps.
 */
#include "desvanece.h"

#include <QWidget>
#include <chrono>

#include "nucleo/comun/mensaje_error.h"

namespace veldra::ventanas {

void espera(double segundos) {
    using reloj = std::chrono::steady_clock;
    const auto inicio = reloj::now();
    // The steady clock keeps changes to the system time from stretching or cutting the wait.
    while (std::chrono::duration<double>(reloj::now() - inicio).count() <= segundos) {
    }
}

bool desvanece(QWidget* ventana, int inicio, double pausa) {
    ventana->setWindowOpacity(1.0);
    for (int nivel : nucleo::niveles_desvanece(inicio)) {
        ventana->setWindowOpacity(nivel / 255.0);
        if (pausa != 0) espera(pausa);
    }
    return true;
}

}  // namespace veldra::ventanas
