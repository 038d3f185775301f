/*
 * Implements a strip that swaps its colours and text as the pointer enters or leaves, and asks for
 * the contact window by emitting a signal, on a left click or once the pointer has stayed five
 * seconds. Entering starts the timer; leaving, clicking or the timeout itself stops it. An event
 * filter on the parent keeps the width in step.
 */
#include "barra.h"
#include "ventanas/base/conexion.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include "ventanas/base/contexto.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

namespace {
constexpr int alto_barra = 20;
// Con el puntero quieto encima este tiempo, se abre el contacto.
constexpr int espera_contacto_ms = 5000;

// Builds a style sheet colour from the components: 255, 128 and 0 give rgb(255, 128, 0).
QString css(const nucleo::Color& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.rojo).arg(c.verde).arg(c.azul);
}
}  // namespace

barra::barra(QWidget* padre) : QFrame(padre) {
    setObjectName("barra");
    poner_etiqueta(this, "ancho-abajo");
    setCursor(Qt::PointingHandCursor);

    Label1_ = new QLabel(this);
    Label1_->setObjectName("Label1");
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setCursor(Qt::PointingHandCursor);
    // El clic en la etiqueta es el clic en la barra.
    Label1_->setAttribute(Qt::WA_TransparentForMouseEvents);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(espera_contacto_ms);
    conectar(Timer1_, &QTimer::timeout, this, [this] {
        Timer1_->stop();
        abrir_contacto();
    });

    resize(padre ? padre->width() : 600, alto_barra);
    // A hidden widget gets its resize event only when it is shown, so the label is placed here as
    // well.
    Label1_->setGeometry(rect());
    if (padre) padre->installEventFilter(this);
    estado(false);
}

// Reads the globals at each call, so a changed update text appears at the next enter. It writes to
// Label1_, which must already exist.
void barra::estado(bool encima) {
    encima_ = encima;
    const auto& g = contexto().g();
    setStyleSheet(QStringLiteral("#barra { background: %1; } #Label1 { color: %2; font: 9pt "
                                 "'DejaVu Sans'; }")
                      .arg(css(encima ? g.cc_celeste : g.cc_negro))
                      .arg(css(encima ? g.cc_negro : g.cc_blanco)));
    Label1_->setText(encima ? "Contactanos - Actualización: " +
                                  QString::fromStdString(g.mi_actualizado)
                            : QStringLiteral("Diseñado por: Talvoria"));
}

void barra::abrir_contacto() {
    // Tras un clic, la espera ya no debe abrir un segundo contacto encima del primero.
    Timer1_->stop();
    emit contexto().puertas.contacto();
}

bool barra::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && e->type() == QEvent::Resize) resize(parentWidget()->width(), height());
    return QFrame::eventFilter(o, e);
}

void barra::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    Label1_->setGeometry(rect());
}

void barra::enterEvent(QEnterEvent* e) {
    QFrame::enterEvent(e);
    estado(true);
    // Starting a running timer restarts its count, so each entry waits the full 5000 ms.
    Timer1_->start();
}

void barra::leaveEvent(QEvent* e) {
    QFrame::leaveEvent(e);
    estado(false);
    Timer1_->stop();
}

void barra::mouseReleaseEvent(QMouseEvent* e) {
    QFrame::mouseReleaseEvent(e);
    // Qt delivers the release here even if the pointer was dragged off after the press; such a
    // release does not count as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) abrir_contacto();
}

}  // namespace veldra::ventanas
