#pragma once

// La barra de porcentaje con su bola y la barra de tiempo que se vacía, sin ventana: las
// medidas de cada parte y la máquina de estados de la bola, alimentada con la hora.

#include <string>

namespace veldra::nucleo {

// El texto del porcentaje: hasta tres cifras enteras y siempre dos decimales, sin blancos
// ("45.50%", "100.00%").
std::string texto_porcentaje(double v);

class BarraProgreso {
  public:
    // La parte llena va 2 píxeles por dentro del marco: mide 4 menos que la barra.
    static constexpr int margen = 2;

    BarraProgreso(int ancho, int alto) { medidas(ancho, alto); }

    // Las medidas de la barra (al iniciar o si la barra cambia de tamaño): la bola es tan
    // alta como la parte llena y el doble de ancha, y vuelve a esperar fuera de la vista,
    // un ancho de bola antes del comienzo.
    void medidas(int ancho, int alto);

    // Asigna el porcentaje, ya recortado a 0…100; `ahora` son los segundos desde la
    // medianoche. Mueve la bola a lo sumo ocho veces por segundo, y solo mientras siguen
    // llegando valores.
    void valor(double v, double ahora);
    double valor() const { return valor_; }

    const std::string& texto() const { return texto_; }
    int ancho_lleno() const { return ancho_lleno_; }
    int alto_lleno() const { return alto_lleno_; }
    int bola_x() const { return bola_x_; }
    int bola_ancho() const { return 2 * alto_lleno_; }
    bool bola_visible() const { return bola_visible_; }
    // El reloj de la bola: 0 es "parado".
    double tinicio() const { return tinicio_; }
    double tfinal() const { return tfinal_; }

  private:
    // La parte llena cambió de ancho: la bola arranca su reloj cuando cabe y lo para
    // cuando no.
    void redimensionada(double ahora);

    int ancho_ = 0;
    double valor_ = 0;
    std::string texto_;
    int ancho_lleno_ = 0;
    int alto_lleno_ = 0;
    int bola_x_ = 0;
    bool bola_visible_ = true;
    double tinicio_ = 0;
    double tfinal_ = 0;
};

// El ancho del dibujo de la barra de tiempo cuando ha pasado `transcurrido` por ciento de
// la espera: llena en 0, vacía en 100.
int ancho_restante(int ancho, double transcurrido);

}  // namespace veldra::nucleo
