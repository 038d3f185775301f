#pragma once

// "Paso a Paso": el dibujo del ciclo de un pedido, a toda la ventana.

#include <QLabel>

#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

class diagrama : public Ventana {
    Q_OBJECT
  public:
    explicit diagrama(QWidget* padre = nullptr);

    titulo_ventana* Titulo1() const { return Titulo1_; }
    QLabel* Image1() const { return Image1_; }
    // Vuelve a dibujar el ciclo al tamaño de la ventana (al cambiar de tamaño y al ganar el
    // foco).
    void disponer();

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    titulo_ventana* Titulo1_ = nullptr;
    QLabel* Image1_ = nullptr;
};

}  // namespace veldra::ventanas
