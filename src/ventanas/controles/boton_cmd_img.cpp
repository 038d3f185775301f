/*
 * Stacks a transparent push button over a picture and its caption, and draws a one-pixel frame
 * from four thin strips. The constructor builds the children, while the user's rights are applied
 * on the first show, so the public properties are meant to be set before that. The event filter
 * turns the inner button normal while the pointer is over it and transparent again afterwards.
 * Construction, inicializar() and resizes all go through disponer(), which reads the layout
 * properties afresh.
 */
#include "boton_cmd_img.h"

#include <QEvent>

#include "nucleo/controles/botones_reglas.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/errores.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

// --- Piezas comunes -------------------------------------------------------------------

// --- El botón de imagen ---------------------------------------------------------------

boton_cmd_img::boton_cmd_img(QWidget* padre) : QWidget(padre) {
    setObjectName("boton_cmd_img");
    resize(80, 70);
    Image1_ = new Dibujo(this, "Image1");
    Label1_ = new QLabel(this);
    Label1_->setObjectName("Label1");
    Label1_->setAlignment(Qt::AlignCenter);
    auto borde = [this](const char* nombre) {
        auto* f = new QFrame(this);
        f->setObjectName(nombre);
        f->setStyleSheet("background:#D4D4D4;");
        return f;
    };
    superior_ = borde("superior");
    inferior_ = borde("inferior");
    izquierdo_ = borde("izquierdo");
    derecho_ = borde("derecho");
    Command1_ = boton_transparente(this);
    Command1_->installEventFilter(this);
    setFocusProxy(Command1_);
    // resize() on a hidden widget defers its resizeEvent until the show, so the children are
    // placed explicitly here.
    disponer();
}

void boton_cmd_img::inicializar() {
    const nucleo::Globales& g = contexto().g();
    // The result overwrites habilitado, which is also an input, so a repeated call starts from the
    // last outcome.
    habilitado =
        nucleo::habilitado_cmd_img({habilitado, crear, editar, borrar, reportes},
                                   {g.c__nocrear, g.c__noeditar, g.c__noborrar, g.c__noreportes});
    activar(habilitado);
    // Transparente y encima de todo, aunque `con_texto` no deje cambiarlo después.
    accion_ = 1;
    hacer_transparente(Command1_);
    Command1_->raise();
    // If a step above throws, this stays false and the next show tries again.
    inicializado_ = true;
    disponer();
}

void boton_cmd_img::accion(int v) {
    if (!con_texto) return;
    accion_ = v;
    hacer_transparente(Command1_, v != 0);
}

void boton_cmd_img::activar(bool v) {
    activar_ = v;
    Image1_->setEnabled(v);
    Label1_->setEnabled(v);
    Command1_->setEnabled(v);
}

void boton_cmd_img::disponer() {
    nucleo::OpcionesCmdImg o{con_etiqueta,    ancho_imagen,    imagenderecha,
                             imagenizquierda, imagen_cuadrada, imagen_reduce};
    const int alto_etiqueta = Label1_->fontMetrics().height();
    nucleo::DisposicionCmdImg d = nucleo::disposicion_cmd_img(width(), height(), alto_etiqueta, o);
    Image1_->setGeometry(d.imagen.izquierda, d.imagen.arriba, d.imagen.ancho, d.imagen.alto);
    Label1_->setVisible(con_etiqueta);
    Label1_->setGeometry(d.etiqueta.izquierda, d.etiqueta.arriba, d.etiqueta.ancho,
                         d.etiqueta.alto);
    // At 80 by 70 the bottom strip lies at y = 69 and the right one at x = 79, the last pixels
    // inside the control.
    superior_->setGeometry(0, 0, width(), 1);
    inferior_->setGeometry(0, height() - 1, width(), 1);
    izquierdo_->setGeometry(0, 0, 1, height());
    derecho_->setGeometry(width() - 1, 0, 1, height());
    Command1_->setGeometry(rect());
    Command1_->raise();
}

void boton_cmd_img::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!inicializado_) proteger([this] { inicializar(); });
}

void boton_cmd_img::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    disponer();
}

bool boton_cmd_img::eventFilter(QObject* o, QEvent* e) {
    if (o == Command1_) {
        // The filter only watches: both events still go on to the button.
        if (e->type() == QEvent::Enter) accion(0);
        if (e->type() == QEvent::Leave) accion(1);
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace veldra::ventanas
