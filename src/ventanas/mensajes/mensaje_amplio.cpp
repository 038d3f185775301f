/*
 * Shows a message in a read-only text box that slides up within its area. The constructor leaves
 * the box just past the bottom edge, paso_entrada raises it and texto_abajo sends it down again;
 * these moves go through poner_arriba, which keeps the exact position and the rounded one
 * together.
 */
#include "mensaje_amplio.h"

#include <QEvent>
#include <QTextOption>
#include <cmath>

namespace veldra::ventanas {

namespace {
// 640 de ancho; el área mide 300 con título (la franja del botón va debajo) y 355 sin él.
constexpr int ancho_ventana = 640;
constexpr int alto_con_titulo = 300;
constexpr int alto_sin_titulo = 355;
}  // namespace

mensaje_amplio::mensaje_amplio(const QString& cadena, double segundos)
    : mensaje_amplio(nucleo::leer_mensaje(cadena.toStdString(), segundos)) {}

mensaje_amplio::mensaje_amplio(const nucleo::ParametrosMensaje& p)
    : mensaje_base("mensaje_amplio", p, nucleo::VentanaMensaje::mensaje_amplio,
                   {ancho_ventana, alto_con_titulo, alto_sin_titulo}) {
    texto_ = new QTextEdit(area());
    texto_->setObjectName("mensaje");
    texto_->setReadOnly(true);
    texto_->setFrameShape(QFrame::NoFrame);
    texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    texto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    texto_->setFont(fuente_mensaje());
    QTextOption op(parametros().izquierda ? Qt::AlignLeft : Qt::AlignHCenter);
    op.setWrapMode(QTextOption::WordWrap);
    texto_->document()->setDefaultTextOption(op);
    texto_->setPlainText(texto_mensaje());
    texto_->setGeometry(10, 0, area()->width() - 20, area()->height() - 10);
    // La caja es siempre 10 píxeles más baja que el área.
    area()->installEventFilter(this);
    poner_arriba(area()->height());
}

void mensaje_amplio::poner_arriba(double y) {
    arriba_ = y;
    texto_->move(texto_->x(), int(std::lround(y)));
}

bool mensaje_amplio::paso_entrada() {
    // The step starts from arriba_, not from the widget's y. With steps of 25/6, about 4.17,
    // reading back the rounded y would advance by 4 each time.
    auto p = nucleo::paso_entrada_amplio(arriba_);
    poner_arriba(p.arriba);
    return p.parar;
}

void mensaje_amplio::texto_abajo() {
    poner_arriba(height());
}

bool mensaje_amplio::eventFilter(QObject* o, QEvent* e) {
    // Only the size follows the area; the position is left alone so that a resize does not disturb
    // the entrance.
    if (o == area() && e->type() == QEvent::Resize)
        texto_->resize(area()->width() - 20, area()->height() - 10);
    return mensaje_base::eventFilter(o, e);
}

}  // namespace veldra::ventanas
