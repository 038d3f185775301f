#pragma once

// El reloj del menú principal: el de siempre, con el dibujo animado del soporte, una
// línea y la leyenda de las teclas (que pone la ventana). Va arriba a la derecha.

#include <QVector>

#include "reloj_base.h"

namespace veldra::ventanas {

class fechahora : public reloj_base {
    Q_OBJECT
  public:
    explicit fechahora(QWidget* padre = nullptr);

    QLabel* Label1() const { return Label1_; }
    QLabel* Image3() const { return Image3_; }
    QFrame* Line1() const { return Line1_; }

  private:
    void siguiente_cuadro();

    QLabel* Label1_ = nullptr;
    QLabel* Image3_ = nullptr;
    QFrame* Line1_ = nullptr;
    QVector<QPixmap> cuadros_;
    int cuadro_ = 0;
};

}  // namespace veldra::ventanas
