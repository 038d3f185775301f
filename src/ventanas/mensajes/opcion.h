#pragma once

// La ventana de opción: pide confirmar una cosa y, si se le dio una acción, la lleva a cabo
// al confirmar. El botón de confirmar aparece 100 ms después de que la ventana toma el
// foco, para que un clic o una tecla que venían de antes no confirmen sin querer.

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

class opcion : public Ventana {
    Q_OBJECT
  public:
    // `accion`: "" o pasos separados por ">>"; `boton`: el rótulo del botón de confirmar.
    opcion(const QString& pregunta, const QString& accion, const QString& boton);

    const QString& elmacro() const { return elmacro_; }
    titulo_ventana* barra() const { return barra_; }
    QFrame* marco() const { return marco_; }
    QLabel* pregunta() const { return pregunta_; }
    QPushButton* boton_si() const { return boton_si_; }
    QTimer* entrada() const { return entrada_; }

    // El disparo de `entrada`: centra la pregunta y muestra el botón.
    void tick_entrada();
    // Lo que hace el botón de confirmar.
    void confirmar();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    QString elmacro_;
    titulo_ventana* barra_ = nullptr;
    QFrame* marco_ = nullptr;
    QLabel* pregunta_ = nullptr;
    QPushButton* boton_si_ = nullptr;
    QTimer* entrada_ = nullptr;
};

}  // namespace veldra::ventanas
