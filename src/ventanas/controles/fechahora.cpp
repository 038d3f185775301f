/*
 * Extends the shared clock with an animated picture to its left, plus a separator and a line of
 * key hints below it. The constructor loads numbered frames until one is missing, and a timer then
 * shows them in turn, wrapping back to the first.
 */
#include "fechahora.h"
#include "ventanas/base/conexion.h"

#include <QTimer>

#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

namespace {
// El dibujo del soporte se anima con sus cuadros soporte8-1, soporte8-2, ...
constexpr int pausa_cuadro_ms = 400;
const QSize tam_soporte(48, 48);
}  // namespace

fechahora::fechahora(QWidget* padre) : reloj_base(padre, 56, 0) {
    setObjectName("fechahora");
    poner_etiqueta(this, "arriba-derecha");

    Image3_ = new QLabel(this);
    Image3_->setObjectName("Image3");
    Image3_->setGeometry(2, 7, tam_soporte.width(), tam_soporte.height());
    for (int i = 1; existe_imagen(QStringLiteral("soporte8-%1").arg(i)); ++i)
        cuadros_ << imagen(QStringLiteral("soporte8-%1").arg(i), tam_soporte);
    if (!cuadros_.isEmpty()) Image3_->setPixmap(cuadros_.first());
    auto* animacion = new QTimer(this);
    conectar(animacion, &QTimer::timeout, this, [this] { siguiente_cuadro(); });
    animacion->start(pausa_cuadro_ms);

    // The base constructor has already sized the widget to 268 by 62 (56 + 212 wide), so the line
    // at 66 and the label ending at 87 fall below the clock until the final resize to 88 makes
    // room.
    const int ancho = width();
    Line1_ = new QFrame(this);
    Line1_->setObjectName("Line1");
    Line1_->setGeometry(0, 66, ancho, 1);
    Line1_->setStyleSheet("background: #5F5F5F;");

    Label1_ = new QLabel("F3=Calculadora, (ESC)=Salir", this);
    Label1_->setObjectName("Label1");
    Label1_->setGeometry(0, 69, ancho, 18);
    Label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1_->setStyleSheet("color: #00548F; font: bold 9pt 'DejaVu Sans';");
    resize(ancho, 88);
}

void fechahora::siguiente_cuadro() {
    // With no frames the modulo would divide by zero; with one there is nothing to alternate.
    if (cuadros_.size() < 2) return;
    cuadro_ = (cuadro_ + 1) % cuadros_.size();
    Image3_->setPixmap(cuadros_[cuadro_]);
}

}  // namespace veldra::ventanas
