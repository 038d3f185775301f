#pragma once

// La pantalla de carga: cubre la pantalla, siempre encima, sin barra de título ni lugar en
// la barra de tareas. El dibujo animado `Image1`, el título `presenta1` que sube desde su
// borde superior y los créditos `presenta2` que bajan desde su borde inferior; luego el
// mensaje "Cargando el Sistema..." y la barra de progreso que se ensancha hasta 316
// píxeles. Al llegar, la ventana se desvanece y se cierra; al cerrarse, `la_etapa` pasa
// a 2.

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class entra2 : public Ventana {
    Q_OBJECT
  public:
    static constexpr int intervalo_subida = 20, intervalo_barra = 8;
    static constexpr int paso_subida = 2, subida_titulo = 80;
    static constexpr int paso_barra = 4, ancho_barra = 316;
    // La pausa tras cada nivel del desvanecido (0,03 segundos).
    static constexpr int intervalo_desvanece = 30;

    entra2();

    QTimer* mostrarbox() const { return mostrarbox_; }
    QTimer* desvanecido() const { return desvanecido_; }
    QWidget* Image1() const { return imagen1_; }
    QLabel* presenta1() const { return presenta1_; }
    QLabel* presenta2() const { return presenta2_; }
    QLabel* mensaje() const { return mensaje_; }
    QFrame* barra() const { return barra_; }
    QFrame* marco() const { return marco_; }
    // La opacidad del desvanecido (0 a 255).
    int opacidad() const { return opacidad_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void colocar_titulos();
    void tic();
    void tic_desvanece();

    QTimer* mostrarbox_ = nullptr;
    QTimer* desvanecido_ = nullptr;
    QWidget* imagen1_ = nullptr;
    QLabel* presenta1_ = nullptr;
    QLabel* presenta2_ = nullptr;
    QLabel* mensaje_ = nullptr;
    QFrame* barra_ = nullptr;
    QFrame* marco_ = nullptr;
    bool segunda_fase_ = false;
    std::vector<int> niveles_;
    size_t nivel_ = 0;
    int opacidad_ = 255;
};

}  // namespace veldra::ventanas
