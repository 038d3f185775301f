#pragma once

// Las dos piezas de casi todos los botones de la biblioteca: el dibujo que se redibuja a su
// tamaño y el botón transparente que va encima y recibe los clics y las teclas.

#include <QLabel>
#include <QPushButton>

namespace veldra::ventanas {

// Una etiqueta que muestra uno de nuestros dibujos a su propio tamaño (el SVG se vuelve a
// dibujar cada vez que cambia, así no se ve borroso). Deshabilitada, Qt lo pinta en gris.
class Dibujo : public QLabel {
  public:
    Dibujo(QWidget* padre, const QString& nombre_objeto, const QString& dibujo = {});
    void poner_dibujo(const QString& dibujo);
    const QString& dibujo() const { return dibujo_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void redibujar();
    QString dibujo_;
};

// El botón sin cara propia que va encima de los dibujos: recibe los clics y las teclas.
QPushButton* boton_transparente(QWidget* padre, const QString& nombre = "Command1");
void hacer_transparente(QPushButton* b, bool transparente = true);

}  // namespace veldra::ventanas
