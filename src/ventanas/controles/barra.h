#pragma once

// La barra de estado del menú principal: la línea del diseñador y, con el puntero encima,
// la de la última actualización; es la puerta a la ventana de contacto.

#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace veldra::ventanas {

class barra : public QFrame {
    Q_OBJECT
  public:
    // Toma el ancho de su anfitrión y lo sigue; su etiqueta la lleva abajo, a lo ancho.
    explicit barra(QWidget* padre = nullptr);

    bool encima() const { return encima_; }
    QLabel* Label1() const { return Label1_; }
    QTimer* Timer1() const { return Timer1_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void estado(bool encima);
    void abrir_contacto();

    bool encima_ = false;
    QLabel* Label1_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

}  // namespace veldra::ventanas
