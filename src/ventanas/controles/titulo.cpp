#include "titulo.h"
#include "ventanas/base/conexion.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QMetaMethod>
#include <QUrl>

#include "titulo_ventana.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

namespace {

const QColor gris_botones(160, 160, 160);
constexpr QSize tam_pagina{26, 26};
// Códigos de la respuesta del sistema cuando la dirección se abre por QDesktopServices:
// como los del intérprete de órdenes, más de 32 es éxito y 32 o menos, un fallo.
constexpr int codigo_abierta = 42;
constexpr int codigo_no_encontrada = 2;

// isSignalConnected es protegido en QObject: el puntero a miembro se toma por una clase
// que lo hace público y se aplica sobre las puertas tal cual, sin convertirlas.
struct AccesoSenales : QObject {
    using QObject::isSignalConnected;
};
bool tiene_receptor(const QObject& o, const QMetaMethod& senal) {
    bool (QObject::*f)(const QMetaMethod&) const = &AccesoSenales::isSignalConnected;
    return (o.*f)(senal);
}

}  // namespace

titulo::titulo(QWidget* host) : QWidget(host), host_(host) {
    // Sigue el ancho de la ventana principal, que coloca sus controles por estas palabras.
    poner_etiqueta(this, "ancho");

    Shape1_ = new QWidget(this);
    Shape1_->setObjectName("Shape1");
    Shape1_->setAutoFillBackground(true);
    QPalette ps = Shape1_->palette();
    ps.setColor(QPalette::Window, gris_botones);
    Shape1_->setPalette(ps);

    Label1_ = new QLabel(host->windowTitle(), this);
    Label1_->setObjectName("Label1");
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1_->setIndent(6 + tam_pagina.width() + 8);  // tras el botón de la página web
    Label1_->setFont(barras::fuente_titulo(10));
    QPalette pl = Label1_->palette();
    pl.setColor(QPalette::WindowText, Qt::black);
    Label1_->setPalette(pl);
    barras::arrastrar_con(Label1_, host);

    const struct {
        const char* nombre;
        const char* dibujo;
    } botones[] = {
        {"Image1", "boton-minimizar-46x56b.bmp"},
        {"Image2", "boton-normal-46x56b.bmp"},
        {"Image3", "boton-maximizar-46x56b.bmp"},
        {"Image4", "boton-cerrar-46x56b.bmp"},
    };
    for (int i = 0; i < 4; ++i) {
        Image_[i] = new boton_barra(this, botones[i].nombre, botones[i].dibujo, tam_boton_barra);
        Image_[i]->poner_colores(gris_botones);
    }
    Image_[4] = new boton_barra(this, "Image5", "boton-pagina.png", tam_pagina);
    Image_[4]->setToolTip("Abre la Página Web del Sistema");
    Image_[4]->poner_colores(Qt::transparent);
    Image_[4]->move(6, (alto_barra - tam_pagina.height()) / 2);  // su sitio fijo

    conectar(Image_[0], &QPushButton::clicked, this, [this] { host_->showMinimized(); });
    conectar(Image_[1], &QPushButton::clicked, this, [this] { host_->showNormal(); });
    conectar(Image_[2], &QPushButton::clicked, this, [this] { host_->showMaximized(); });
    conectar(Image_[4], &QPushButton::clicked, this, [this] { abrir_pagina(); });
    barras::boton_de_cerrar(this, host, Image_[3], &al_cerrar_);

    resize(host->width(), alto_barra);
    barras::seguir_ancho(this, host);
    colocar();
}

QPushButton* titulo::Image1() const {
    return Image_[0];
}
QPushButton* titulo::Image2() const {
    return Image_[1];
}
QPushButton* titulo::Image3() const {
    return Image_[2];
}
QPushButton* titulo::Image4() const {
    return Image_[3];
}
QPushButton* titulo::Image5() const {
    return Image_[4];
}

void titulo::abrir_pagina() {
    Contexto& c = contexto();
    const QString direccion = QString::fromStdString(c.ajustes.valor("web"));
    int codigo = 0;
    if (tiene_receptor(c.puertas, QMetaMethod::fromSignal(&Puertas::pagina_web)))
        emit c.puertas.pagina_web(direccion, &codigo);
    else
        codigo = QDesktopServices::openUrl(QUrl(direccion)) ? codigo_abierta : codigo_no_encontrada;
    if (codigo <= 32) {
        QMessageBox::critical(host_, QString::fromStdString(c.g().c_aviso1),
                              "ERROR No.: " + QString::number(codigo));
        return;
    }
    host_->showMinimized();
}

void titulo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    colocar();
}

// La figura cubre la barra y el título 20 píxeles menos; Image4 a 1 píxel del extremo
// derecho y, hacia la izquierda, Image3, Image2 e Image1 con 2 píxeles entre ellos.
void titulo::colocar() {
    Shape1_->setGeometry(rect());
    Label1_->setGeometry(0, 0, std::max(0, width() - 20), height());
    int x = width() - 1;
    for (int i = 3; i >= 0; --i) {
        x -= Image_[i]->width();
        Image_[i]->move(x, 1);
        x -= 2;
    }
}

}  // namespace veldra::ventanas
