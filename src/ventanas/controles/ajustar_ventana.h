#pragma once

// Un control oculto que encaja en la pantalla la ventana que lo aloja cuando esta no cabe:
// le pone barras de desplazamiento, la deja 20 píxeles menor que la pantalla útil en cada
// lado, la maximiza arriba a la izquierda y no la deja encoger más. Se pide asignando
// `ajustar` (cualquier valor).

#include <QScrollArea>
#include <QWidget>

namespace veldra::ventanas {

class ajustar_ventana : public QWidget {
    Q_OBJECT
  public:
    explicit ajustar_ventana(QWidget* host);

    void ajustar(bool v);
    bool ajustar() const { return ajustar_; }
    // Las barras que recibió la ventana al ajustarse; nullptr si cabía.
    QScrollArea* desplazamiento() const { return desplazamiento_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void poner_barras(QWidget* w);

    bool ajustar_ = false;
    QScrollArea* desplazamiento_ = nullptr;
};

}  // namespace veldra::ventanas
