#pragma once

// El botón de continuar: el dibujo continuar-boton-01, un marco de 2 píxeles mientras el
// puntero está encima; un clic cierra la ventana que lo aloja.

#include <QWidget>

class QPushButton;

namespace veldra::ventanas {

class boton_continuar : public QWidget {
    Q_OBJECT
  public:
    explicit boton_continuar(QWidget* padre);
    QPushButton* boton() const { return boton_; }

  private:
    QPushButton* boton_ = nullptr;
};

}  // namespace veldra::ventanas
