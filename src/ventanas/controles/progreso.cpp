/*
 * Draws a percentage bar whose arithmetic lives in modelo_. Both valor and a real size change
 * update the model first and then call aplicar, which copies its results to the filled part, the
 * ball and the text.
 */
#include "progreso.h"

#include <QDateTime>
#include <QResizeEvent>

#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

namespace {
constexpr int ancho_inicial = 300;
constexpr int alto_inicial = 24;

// Seconds since midnight with their fraction, so 01:00:00.500 gives 3600.5; the count starts again
// at zero each day.
double segundos_ahora() {
    return contexto().ahora().time().msecsSinceStartOfDay() / 1000.0;
}
}  // namespace

progreso::progreso(QWidget* padre) : QFrame(padre), modelo_(ancho_inicial, alto_inicial) {
    setObjectName("progreso_barra");
    setStyleSheet(
        "#progreso_barra { background: #D4D4D4; border: 1px solid #5F5F5F; border-radius: 2px; }"
        "#progreso { background: #2EA043; border-radius: 1px; }");

    progreso_ = new QFrame(this);
    progreso_->setObjectName("progreso");
    // Being a child of the filled part, the ball is positioned relative to it and clipped at its
    // edges.
    bola_ = new QLabel(progreso_);
    bola_->setObjectName("bola");
    bola_->setScaledContents(true);

    Label1_ = new QLabel(this);
    Label1_->setObjectName("Label1");
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setStyleSheet(
        "background: transparent; color: #000000; font: bold 9pt 'DejaVu Sans';");
    Label1_->raise();

    // medido_ must match the size given to the model before resizing, so that the first resize
    // event is recognised as no change.
    medido_ = QSize(ancho_inicial, alto_inicial);
    resize(medido_);
    aplicar();
}

void progreso::valor(double v) {
    modelo_.valor(v, segundos_ahora());
    aplicar();
}

void progreso::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    // El primer aviso de tamaño llega al mostrarse, con las medidas ya tomadas: no debe
    // devolver la bola al comienzo.
    if (size() == medido_) return;
    medido_ = size();
    modelo_.medidas(width(), height());
    aplicar();
}

void progreso::aplicar() {
    const int m = nucleo::BarraProgreso::margen;
    progreso_->setGeometry(m, m, modelo_.ancho_lleno(), modelo_.alto_lleno());
    const QSize tam_bola(modelo_.bola_ancho(), modelo_.alto_lleno());
    // The picture is requested again only when the ball changes size, not on every new value. An
    // empty size keeps the previous picture, since there is nothing to draw.
    if (bola_->size() != tam_bola && !tam_bola.isEmpty()) {
        bola_->resize(tam_bola);
        bola_->setPixmap(imagen("bola9.bmp", tam_bola));
    }
    bola_->move(modelo_.bola_x(), 0);
    bola_->setVisible(modelo_.bola_visible());
    Label1_->setGeometry(0, 0, width(), height());
    Label1_->setText(QString::fromStdString(modelo_.texto()));
}

}  // namespace veldra::ventanas
