#include "nucleo/controles/barra_progreso.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace veldra::nucleo {

namespace {
constexpr double dia_en_segundos = 24 * 3600;
// La bola da un paso como mucho cada octavo de segundo.
constexpr double paso_bola = 0.125;
}  // namespace

std::string texto_porcentaje(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f%%", v);
    return t;
}

void BarraProgreso::medidas(int ancho, int alto) {
    ancho_ = ancho;
    alto_lleno_ = std::max(0, alto - 2 * margen);
    bola_x_ = -bola_ancho();
    ancho_lleno_ = static_cast<int>(valor_ * std::max(0, ancho_ - 2 * margen) / 100);
}

void BarraProgreso::redimensionada(double ahora) {
    if (ancho_lleno_ > bola_ancho()) {
        if (tinicio_ == 0) tinicio_ = ahora;
    } else {
        tinicio_ = 0;
    }
}

void BarraProgreso::valor(double v, double ahora) {
    v = std::clamp(v, 0.0, 100.0);
    if (v == 0) tinicio_ = 0;
    valor_ = v;
    texto_ = texto_porcentaje(v);
    const int nuevo = static_cast<int>(v * std::max(0, ancho_ - 2 * margen) / 100);
    if (nuevo != ancho_lleno_) {
        ancho_lleno_ = nuevo;
        redimensionada(ahora);
    }
    if (v != 100 && tinicio_ != 0) {
        tfinal_ = ahora;
        // Pasada la medianoche los segundos vuelven a empezar: sin contar el día entero la
        // bola quedaría quieta hasta la próxima vuelta a 0.
        double pasado = ahora - tinicio_;
        if (pasado < 0) pasado += dia_en_segundos;
        if (pasado > paso_bola) {
            if (bola_x_ > ancho_lleno_) bola_x_ = -bola_ancho();
            bola_x_ += ancho_lleno_ / 10;
            tinicio_ = ahora;
        }
    }
    if (v == 100) bola_visible_ = false;
}

int ancho_restante(int ancho, double transcurrido) {
    return std::max(0, static_cast<int>(std::floor(ancho * (100 - transcurrido) / 100)));
}

}  // namespace veldra::nucleo
