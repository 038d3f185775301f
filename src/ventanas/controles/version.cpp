/*
 * Draws a rotated caption inside a frame, in a strip as tall as its parent. The constructor builds
 * both children, an event filter on the parent passes its height changes on, and resizeEvent
 * corrects any other height before handing the children to disponer_hijos.
 */
#include "version.h"

#include <QEvent>
#include <QPainter>

#include "disposicion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

namespace {
constexpr int ancho_franja = 28;
}

void etiqueta_girada::setText(const QString& t) {
    texto_ = t;
    update();
}

void etiqueta_girada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0x00, 0x54, 0x8F));
    QFont f("DejaVu Sans", 9);
    f.setBold(true);
    p.setFont(f);
    // Girado un cuarto de vuelta a la izquierda: el ancho del texto es la altura del control.
    p.translate(0, height());
    p.rotate(-90);
    // After the turn, x runs up the control and y runs to the right, so the rectangle swaps the
    // sides: a control 20 wide and 200 high draws into one of 200 by 20.
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, texto_);
}

version::version(QWidget* padre) : QWidget(padre) {
    setObjectName("version");
    const int alto = padre ? padre->height() : 200;

    Shape1_ = new QFrame(this);
    Shape1_->setObjectName("Shape1");
    Shape1_->setStyleSheet(
        "#Shape1 { background: #FFFFFF; border: 4px solid #00548F; border-radius: 2px; }");
    Shape1_->setGeometry(0, 0, ancho_franja, alto);
    poner_etiqueta(Shape1_, "alto");

    Label1_ = new etiqueta_girada(this);
    Label1_->setObjectName("Label1");
    Label1_->setGeometry(4, 0, ancho_franja - 8, alto);
    Label1_->setText(QString::fromStdString(contexto().g().mi_version));
    poner_etiqueta(Label1_, "alto");

    resize(ancho_franja, alto);
    if (padre) padre->installEventFilter(this);
}

bool version::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && e->type() == QEvent::Resize) resize(width(), parentWidget()->height());
    return QWidget::eventFilter(o, e);
}

void version::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    QWidget* padre = parentWidget();
    // A wrong height is corrected and left at that: the new resize brings another resizeEvent,
    // which finds both heights equal and lays out the children.
    if (padre && height() != padre->height()) {
        resize(width(), padre->height());
        return;
    }
    disponer_hijos(this, minimumWidth());
}

}  // namespace veldra::ventanas
