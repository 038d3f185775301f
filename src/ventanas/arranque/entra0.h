#pragma once

// La presentación: una ventana pequeña centrada, siempre encima, sin barra de título ni
// lugar en la barra de tareas; el dibujo de fondo estirado, el nombre del autor y diez
// barras (Shape1 a Shape10) que se deslizan hasta la franja de la derecha. Medio segundo
// después de pararse la última, se cierra.

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <array>

#include "nucleo/arranque/etapas.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class entra0 : public Ventana {
    Q_OBJECT
  public:
    static constexpr int ancho = 480, alto = 260;
    static constexpr int intervalo_inicial = 15, intervalo_con_foco = 50, espera_cierre = 500;

    entra0();

    QTimer* Timer1() const { return timer1_; }
    QTimer* cierre() const { return cierre_; }
    QFrame* barra(int i) const { return barras_.at(static_cast<size_t>(i - 1)); }
    int letoca() const { return modelo_.letoca; }
    bool sigue() const { return sigue_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void tic();

    QTimer* timer1_ = nullptr;
    QTimer* cierre_ = nullptr;
    QLabel* autor_ = nullptr;
    std::array<QFrame*, 10> barras_{};
    nucleo::Barras modelo_;
    bool sigue_ = false;
};

}  // namespace veldra::ventanas
