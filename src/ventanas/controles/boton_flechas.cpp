/*
 * Adds or subtracts 1 on a control found by name in the hosting window. Each half of the widget is
 * a picture under a transparent button; a click calls mover(), which looks the target up afresh,
 * passes it to sumar_al_control() and then focuses it.
 */
#include "boton_flechas.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QVariant>

#include "dibujo.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

void sumar_al_control(QWidget* control, double delta) {
    if (auto* n = qobject_cast<QSpinBox*>(control)) {
        // The cast truncates toward zero, so a delta of 1.9 adds 1; setValue then clamps to the
        // range of the box.
        n->setValue(n->value() + static_cast<int>(delta));
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(control)) {
        d->setValue(d->value() + delta);
    } else if (auto* caja = qobject_cast<QLineEdit*>(control)) {
        const QString texto = caja->text().trimmed();
        const int punto = texto.indexOf('.');
        // For "2.50" the point is at 1 and the size is 4, so 4 - 1 - 1 = 2 decimals and adding 1
        // writes "3.50". Text that does not parse counts as 0.
        const int decimales = punto < 0 ? 0 : static_cast<int>(texto.size() - punto - 1);
        caja->setText(QString::number(texto.toDouble() + delta, 'f', decimales));
    } else {
        control->setProperty("valor", control->property("valor").toDouble() + delta);
    }
}

boton_flechas::boton_flechas(QWidget* padre) : QWidget(padre) {
    setObjectName("boton_flechas");
    poner_etiqueta(this, "elcampo");
    resize(52, 24);
    izquierda_ = new Dibujo(this, "Image1", "flecha-azul-izquierda.bmp");
    derecha_ = new Dibujo(this, "Image2", "flecha-azul-derecha.bmp");
    Command1_ = boton_transparente(this, "Command1");
    Command2_ = boton_transparente(this, "Command2");
    disponer();
    conectar(Command1_, &QPushButton::clicked, this, [this] { mover(-1); });
    conectar(Command2_, &QPushButton::clicked, this, [this] { mover(+1); });
}

void boton_flechas::mover(int delta) {
    QWidget* destino = buscar_control(ventana_de(this), etiqueta_de(this), "boton_flechas");
    sumar_al_control(destino, delta);
    destino->setFocus();
}

void boton_flechas::disponer() {
    const int mitad = width() / 2;
    // At width 52 the pictures cover x 0 to 24 and 27 to 51, leaving a gap of 2 pixels, while the
    // buttons meet at 26 with no dead zone.
    izquierda_->setGeometry(0, 0, mitad - 1, height());
    derecha_->setGeometry(width() - mitad + 1, 0, mitad - 1, height());
    Command1_->setGeometry(0, 0, mitad, height());
    Command2_->setGeometry(mitad, 0, width() - mitad, height());
    Command1_->raise();
    Command2_->raise();
}

void boton_flechas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    disponer();
}

}  // namespace veldra::ventanas
