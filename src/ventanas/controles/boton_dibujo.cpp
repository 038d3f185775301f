/*
 * Lays a picture and a transparent button over the same rectangle and routes clicks to the
 * pulsar() of the derived class.
 */
#include "boton_dibujo.h"

#include "ventanas/base/conexion.h"

namespace veldra::ventanas {

boton_dibujo::boton_dibujo(QWidget* padre, const QString& nombre, const QString& dibujo, QSize tam,
                           const QString& sugerencia)
    : QWidget(padre) {
    setObjectName(nombre);
    resize(tam);
    Image1_ = new Dibujo(this, "Image1", dibujo);
    Command1_ = boton_transparente(this);
    if (!sugerencia.isEmpty()) Command1_->setToolTip(sugerencia);
    setFocusProxy(Command1_);
    Image1_->setGeometry(rect());
    Command1_->setGeometry(rect());
    // The lambda makes the virtual call at click time, once the derived object is complete; a
    // direct call from this constructor could not reach the override.
    conectar(Command1_, &QPushButton::clicked, this, [this] { pulsar(); });
}

void boton_dibujo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Image1_->setGeometry(rect());
    Command1_->setGeometry(rect());
}

}  // namespace veldra::ventanas
