/*
 * Stacks a picture, a frame that starts hidden and a transparent button, and resizes them
 * together. The button on top receives the mouse, so the hover frame is driven by filtering its
 * events, and its click closes the hosting window. Focus given to the control passes to the
 * button.
 */
#include "boton_continuar.h"

#include <QEvent>

#include "dibujo.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

boton_continuar::boton_continuar(QWidget* padre) : QWidget(padre) {
    setObjectName("boton_continuar");
    resize(124, 40);
    imagen_ = new Dibujo(this, "Image1", "continuar-boton-01.bmp");
    marco_ = new QFrame(this);
    marco_->setObjectName("marco");
    marco_->setStyleSheet("QFrame#marco{border:2px solid #0080FF;background:transparent;}");
    marco_->hide();
    boton_ = boton_transparente(this);
    boton_->installEventFilter(this);
    setFocusProxy(boton_);
    disponer();
    conectar(boton_, &QPushButton::clicked, this, [this] { pulsar(); });
}

void boton_continuar::pulsar() {
    // A Ventana is closed through its own cerrar(), another kind of host through QWidget::close();
    // with no host the click does nothing.
    QWidget* v = ventana_de(this);
    if (auto* ventana = qobject_cast<Ventana*>(v))
        ventana->cerrar();
    else if (v)
        v->close();
}

void boton_continuar::disponer() {
    // El dibujo deja sitio al marco, que lo rodea sin taparlo.
    imagen_->setGeometry(rect().adjusted(2, 2, -2, -2));
    marco_->setGeometry(rect());
    boton_->setGeometry(rect());
    boton_->raise();
}

void boton_continuar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    disponer();
}

bool boton_continuar::eventFilter(QObject* o, QEvent* e) {
    if (o == boton_ && e->type() == QEvent::Enter) marco_->show();
    if (o == boton_ && e->type() == QEvent::Leave) marco_->hide();
    // The filter only observes: the base call returns false, so the button still handles Enter and
    // Leave itself.
    return QWidget::eventFilter(o, e);
}

}  // namespace veldra::ventanas
