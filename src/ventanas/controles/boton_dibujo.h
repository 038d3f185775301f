#pragma once

// Un botón de un solo dibujo: el dibujo ocupa todo el control y el botón transparente va
// encima, recibe los clics y las teclas y llama a pulsar(). Base de los botones de
// calendario, de sonido y de copiar.

#include <QWidget>

#include "dibujo.h"

namespace veldra::ventanas {

class boton_dibujo : public QWidget {
    Q_OBJECT
  public:
    // Lo que hace el clic.
    virtual void pulsar() = 0;
    QPushButton* Command1() const { return Command1_; }

  protected:
    boton_dibujo(QWidget* padre, const QString& nombre, const QString& dibujo, QSize tam,
                 const QString& sugerencia = {});
    void resizeEvent(QResizeEvent* e) override;

  private:
    Dibujo* Image1_;
    QPushButton* Command1_;
};

}  // namespace veldra::ventanas
