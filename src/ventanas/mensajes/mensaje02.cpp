#include "mensaje02.h"

namespace veldra::ventanas {

namespace {
// 460 de ancho; el área mide 170 con título (la franja del botón va debajo) y 300 sin él.
constexpr int ancho_ventana = 460;
constexpr int alto_con_titulo = 170;
constexpr int alto_sin_titulo = 300;
}  // namespace

mensaje02::mensaje02(const QString& cadena, double segundos)
    : mensaje02(nucleo::leer_mensaje(cadena.toStdString(), segundos)) {}

mensaje02::mensaje02(const nucleo::ParametrosMensaje& p)
    : mensaje_base("mensaje02", p, nucleo::VentanaMensaje::mensaje02,
                   {ancho_ventana, alto_con_titulo, alto_sin_titulo}) {
    texto_ = new QLabel(area());
    texto_->setObjectName("mensaje");
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignCenter);
    texto_->setFont(fuente_mensaje());
    texto_->setText(texto_mensaje());
    // 20 píxeles más estrecha que el área y 10 hacia dentro; tan alta como su texto.
    const int ancho = area()->width() - 20;
    int alto = texto_->heightForWidth(ancho);
    if (alto <= 0) alto = texto_->sizeHint().height();
    texto_->setGeometry(10, 0, ancho, alto);
    // Empieza bajo el borde del área y de ahí sube.
    texto_->move(10, area()->height());
}

bool mensaje02::paso_entrada() {
    auto p = nucleo::paso_entrada_mensaje(texto_->y(), area()->height(), texto_->height());
    texto_->move(texto_->x(), int(p.arriba));
    return p.parar;
}

void mensaje02::texto_abajo() {
    texto_->move(texto_->x(), height());
}

}  // namespace veldra::ventanas
