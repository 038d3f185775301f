/*
 * Draws a bar whose picture narrows according to the elapsed percentage. New percentages and size
 * changes both end in aplicar, which works out the picture's width again.
 */
#include "backtime.h"

#include <QEvent>

#include "nucleo/controles/barra_progreso.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

namespace {
constexpr int alto_barra = 10;
}

backtime::backtime(QWidget* padre) : QWidget(padre) {
    setObjectName("backtime");
    Image1_ = new QLabel(this);
    Image1_->setObjectName("Image1");
    Image1_->setScaledContents(true);
    Image1_->setPixmap(imagen("backtime.bmp"));
    resize(padre ? padre->width() : 300, alto_barra);
    if (padre) padre->installEventFilter(this);
    // Qt delays the resize event of a widget not yet shown, so the picture is laid out here.
    aplicar();
}

void backtime::eltiempo(double e) {
    eltiempo_ = e;
    aplicar();
}

bool backtime::eventFilter(QObject* o, QEvent* e) {
    // Only the width follows the host; resizeEvent then adjusts the picture.
    if (o == parent() && e->type() == QEvent::Resize) resize(parentWidget()->width(), height());
    return QWidget::eventFilter(o, e);
}

void backtime::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    aplicar();
}

void backtime::aplicar() {
    const int ancho = eltiempo_ ? nucleo::ancho_restante(width(), *eltiempo_) : width();
    Image1_->setGeometry(0, 0, ancho, height());
}

}  // namespace veldra::ventanas
