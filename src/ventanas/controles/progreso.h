#pragma once

// La barra de porcentaje de la lectura de hojas: la parte llena, el texto centrado y una
// bola que corre por la parte llena mientras siguen llegando valores.

#include <QFrame>
#include <QLabel>

#include "nucleo/controles/barra_progreso.h"

namespace veldra::ventanas {

class progreso : public QFrame {
    Q_OBJECT
  public:
    explicit progreso(QWidget* padre = nullptr);

    // Asigna el porcentaje (se recorta a 0…100) y mueve la barra, el texto y la bola.
    void valor(double v);
    double valor() const { return modelo_.valor(); }
    double tinicio() const { return modelo_.tinicio(); }
    double tfinal() const { return modelo_.tfinal(); }

    QFrame* parte_llena() const { return progreso_; }
    QLabel* bola() const { return bola_; }
    QLabel* Label1() const { return Label1_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void aplicar();

    nucleo::BarraProgreso modelo_;
    QSize medido_;
    QFrame* progreso_ = nullptr;
    QLabel* bola_ = nullptr;
    QLabel* Label1_ = nullptr;
};

}  // namespace veldra::ventanas
