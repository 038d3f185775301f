/*
 * Forwards a click to the guardar method of the hosting window and colours the margin around the
 * button according to focus. The event filter records the focus changes of Command1_ in con_foco_,
 * and colorear() turns that flag into the background colour.
 */
#include "boton_guardar.h"

#include <QEvent>
#include <QMetaObject>

#include "tablas/error.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

namespace {
QColor color_de(const nucleo::Color& c) {
    return QColor(c.rojo, c.verde, c.azul);
}
}  // namespace

boton_guardar::boton_guardar(QWidget* padre) : QWidget(padre) {
    setObjectName("boton_guardar");
    resize(120, 56);
    // Without this the widget would not paint its Window palette colour, and the changes made by
    // colorear() would not show.
    setAutoFillBackground(true);
    Command1_ = new QPushButton("Guardar", this);
    Command1_->setObjectName("Command1");
    Command1_->setAutoDefault(false);
    Command1_->setIcon(QIcon(imagen("guarda2-45x45.bmp", QSize(45, 45))));
    Command1_->setIconSize(QSize(36, 36));
    Command1_->setToolTip("Guarda los cambios realizados");
    Command1_->installEventFilter(this);
    setFocusProxy(Command1_);
    // The inset of 3 pixels leaves the coloured margin in view: at 120 by 56 the button measures
    // 114 by 50.
    Command1_->setGeometry(rect().adjusted(3, 3, -3, -3));
    colorear();
    conectar(Command1_, &QPushButton::clicked, this, [this] { pulsar(); });
}

void boton_guardar::pulsar() {
    QWidget* v = ventana_de(this);
    // The method is resolved by name at run time, so renaming guardar in a window still compiles
    // but makes the click throw. A missing window ends in the same error.
    if (!v || !QMetaObject::invokeMethod(v, "guardar"))
        throw Error(CodigoError::argumento_invalido,
                    "La ventana " + (v ? v->objectName().toStdString() : std::string("(ninguna)")) +
                        " no tiene el método guardar",
                    "boton_guardar");
}

void boton_guardar::colorear() {
    const nucleo::Globales& g = contexto().g();
    QPalette p = palette();
    p.setColor(QPalette::Window, color_de(con_foco_ ? g.cc_foco : g.cc_gris));
    setPalette(p);
}

void boton_guardar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Command1_->setGeometry(rect().adjusted(3, 3, -3, -3));
}

bool boton_guardar::eventFilter(QObject* o, QEvent* e) {
    if (o == Command1_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        con_foco_ = e->type() == QEvent::FocusIn;
        proteger([this] { colorear(); });
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace veldra::ventanas
