/*
 * Draws a contact card: a mail picture, a messaging picture that pulses, and a column of text
 * lines taken from the settings, all inside a blue frame. The constructor lays out the labels once
 * and prepares the pulse frames, which a timer then shows in a loop. The frame is painted from the
 * current size, whereas the labels keep the positions computed at construction.
 */
#include "contacto_opciones.h"
#include "ventanas/base/conexion.h"

#include <QPainter>

#include "nucleo/controles/formas_reglas.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

namespace {
constexpr int borde = 5;
constexpr QSize tam_diseno{440, 196};
constexpr QSize tam_correo{48, 36};
constexpr QSize tam_mensajeria{40, 40};
constexpr int x_lineas = 78;
constexpr int alto_linea = 26;
// Six opacities at 120 ms each make a cycle of 720 ms. The list falls to 0.6 and climbs back to
// 0.88, so wrapping round to 1.0 closes the pulse without showing the same frame twice in a row.
constexpr int ms_cuadro = 120;
// El latido: la opacidad de cada cuadro del dibujo de mensajería.
constexpr double opacidades[] = {1.0, 0.88, 0.74, 0.6, 0.74, 0.88};
}  // namespace

contacto_opciones::contacto_opciones(QWidget* padre) : QWidget(padre) {
    setObjectName("contacto_opciones");
    resize(tam_diseno);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    correo_ = new QLabel(this);
    correo_->setObjectName("correo");
    correo_->setPixmap(imagen("correo-tenue.jpg", tam_correo));
    correo_->setGeometry(18, 20, tam_correo.width(), tam_correo.height());

    const QPixmap base = imagen("ws-01.gif", tam_mensajeria);
    for (double o : opacidades) {
        QPixmap p(base.size());
        // A new pixmap starts with undefined pixels, which would show through the translucent
        // drawing.
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setOpacity(o);
        pintor.drawPixmap(0, 0, base);
        cuadros_ << p;
    }
    mensajeria_ = new QLabel(this);
    mensajeria_->setObjectName("mensajeria");
    mensajeria_->setPixmap(cuadros_.front());
    mensajeria_->setGeometry(22, 20 + 3 * alto_linea, tam_mensajeria.width(),
                             tam_mensajeria.height());
    animacion_ = new QTimer(this);
    animacion_->setInterval(ms_cuadro);
    conectar(animacion_, &QTimer::timeout, this, [this] { tick_animacion(); });
    animacion_->start();

    const auto textos = nucleo::lineas_contacto(contexto().ajustes);
    int y = 14;
    for (size_t i = 0; i < textos.size(); ++i) {
        auto* l = new QLabel(QString::fromStdString(textos[i]), this);
        l->setObjectName("Label" + QString::number(i + 1));
        QFont f("DejaVu Sans");
        f.setPointSize(10);
        f.setBold(i == 1);  // los teléfonos, lo que se busca primero
        f.setItalic(i + 1 == textos.size());
        l->setFont(f);
        l->setGeometry(x_lineas, y, width() - x_lineas - 2 * borde, alto_linea);
        // With six lines the tops fall at 14, 42, 76, 104, 132 and 160; the last ends at 186,
        // above the frame that starts at 191.
        y += alto_linea + (i == 1 ? 8 : 2);
        lineas_ << l;
    }
}

void contacto_opciones::tick_animacion() {
    cuadro_ = (cuadro_ + 1) % cuadros_.size();
    mensajeria_->setPixmap(cuadros_[cuadro_]);
}

void contacto_opciones::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // El marco de 5 píxeles, en el azul de las barras.
    QPainter p(this);
    // Without a pen each rectangle covers exactly its width and height; an outline would make it
    // larger.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x54, 0x8F));
    const QRect r = rect();
    p.drawRect(0, 0, r.width(), borde);
    p.drawRect(0, r.height() - borde, r.width(), borde);
    p.drawRect(0, 0, borde, r.height());
    p.drawRect(r.width() - borde, 0, borde, r.height());
}

}  // namespace veldra::ventanas
