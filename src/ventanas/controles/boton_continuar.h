#pragma once

// El botón de continuar: el dibujo continuar-boton-01, un marco de 2 píxeles mientras el
// puntero está encima; un clic cierra la ventana que lo aloja.

#include <QFrame>
#include <QPushButton>
#include <QWidget>

namespace veldra::ventanas {

class Dibujo;

class boton_continuar : public QWidget {
    Q_OBJECT
  public:
    explicit boton_continuar(QWidget* padre);
    QPushButton* boton() const { return boton_; }
    QFrame* marco() const { return marco_; }
    // Lo que hace el clic: cierra la ventana (Ventana::cerrar si es una de las nuestras).
    void pulsar();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void disponer();

    Dibujo* imagen_;
    QFrame* marco_;
    QPushButton* boton_;
};

}  // namespace veldra::ventanas
