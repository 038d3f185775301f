#pragma once

// Las flechas: dos mitades, la izquierda resta 1 y la derecha suma 1 al valor del control
// de la ventana que nombra su texto de etiqueta (de diseño "elcampo"), y le dan el foco.
// Las flechas no ponen límites (una caja numérica conserva los suyos).

#include <QPushButton>
#include <QWidget>

namespace veldra::ventanas {

class Dibujo;

// El valor numérico del control más `delta`: una caja numérica (QSpinBox, QDoubleSpinBox),
// una caja de texto con un número (conserva sus decimales; vacía vale 0) o, en otro
// control, su propiedad "valor".
void sumar_al_control(QWidget* control, double delta);

class boton_flechas : public QWidget {
    Q_OBJECT
  public:
    explicit boton_flechas(QWidget* padre);
    // -1 o +1 al control nombrado. Un nombre que la ventana no tiene es un error
    // (veldra::Error).
    void mover(int delta);

    QPushButton* Command1() const { return Command1_; }  // la flecha izquierda
    QPushButton* Command2() const { return Command2_; }  // la derecha

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void disponer();

    Dibujo* izquierda_;
    Dibujo* derecha_;
    QPushButton* Command1_;
    QPushButton* Command2_;
};

}  // namespace veldra::ventanas
