#pragma once

// El reloj digital de las ventanas, hecho con dibujos de dígitos, y la fecha en palabras.
// Lo comparten `solohora` (la ventana de entrada) y `fechahora` (el menú principal, que
// le añade la leyenda de las teclas).

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <array>

#include "nucleo/controles/reloj.h"

namespace veldra::ventanas {

class reloj_base : public QFrame {
    Q_OBJECT
  public:
    // Los dibujos de los dígitos: 1 decenas de hora … 6 unidades de segundo. La etiqueta
    // de cada uno recuerda el dígito que muestra ("X" antes de la primera vuelta).
    QLabel* h(int i) const { return h_.at(static_cast<std::size_t>(i - 1)); }
    QLabel* dospuntos1() const { return dospuntos1_; }
    QLabel* dospuntos2() const { return dospuntos2_; }
    QLabel* ampm() const { return ampm_; }
    QLabel* lafecha() const { return lafecha_; }
    QLabel* horario() const { return horario_; }
    QLineEdit* fechahoy() const { return fechahoy_; }
    QTimer* Timer1() const { return Timer1_; }

  public slots:
    // Una vuelta del reloj (cada tic de Timer1, cada medio segundo).
    void actualizar();

  protected:
    // `x` e `y`: dónde empieza la pantalla del reloj dentro del control.
    reloj_base(QWidget* padre, int x, int y);

  private:
    nucleo::Reloj reloj_;
    bool iniciado_ = false;
    std::array<QLabel*, 6> h_{};
    QLabel* dospuntos1_ = nullptr;
    QLabel* dospuntos2_ = nullptr;
    QLabel* ampm_ = nullptr;
    QLabel* lafecha_ = nullptr;
    QLabel* horario_ = nullptr;
    QLineEdit* fechahoy_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

}  // namespace veldra::ventanas
