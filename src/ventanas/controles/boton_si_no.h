#pragma once

// El interruptor sí/no: hace las veces de una casilla de verificación. El valor vive en una
// casilla oculta de la ventana, la que nombra su texto de etiqueta; el interruptor solo la
// refleja (pista gris y perilla a la izquierda para falso, pista verde y perilla a la
// derecha para verdadero) y, con un clic, la niega y desliza la perilla de un extremo al
// otro.

#include <QCheckBox>
#include <QFrame>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace veldra::ventanas {

class Dibujo;

class boton_si_no : public QWidget {
    Q_OBJECT
  public:
    // Etiqueta "Check1" y comentario "borde" de diseño; quien lo coloca pone el nombre de
    // su casilla con poner_etiqueta.
    explicit boton_si_no(QWidget* padre);

    // Lee la casilla: se ve la perilla y la pista de su valor. Lo hace cuando la ventana
    // se refresca (o se muestra) y al acabar cada deslizamiento.
    void refrescar();
    // Lo que hacen el clic, la S y Enter: niega la casilla y arranca el deslizamiento.
    void pulsar();
    // Un latido de Timer1: la perilla que se ve avanza un poco hacia el otro extremo.
    void latido();

    // true si la pista muestra el dibujo verde.
    bool fondo_verde() const { return verde_; }

    QFrame* Shape1() const { return Shape1_; }
    Dibujo* fondo() const { return fondo_; }
    Dibujo* elno() const { return elno_; }
    Dibujo* elsi() const { return elsi_; }
    QTimer* Timer1() const { return Timer1_; }
    QPushButton* Command1() const { return Command1_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void inicializar();
    void enganchar();
    QCheckBox* casilla() const;

    bool verde_ = false;
    QFrame* Shape1_;
    Dibujo* fondo_;
    Dibujo* elno_;
    Dibujo* elsi_;
    QTimer* Timer1_;
    QPushButton* Command1_;
    QPointer<QWidget> anfitrion_;
    QMetaObject::Connection refresco_;
};

}  // namespace veldra::ventanas
