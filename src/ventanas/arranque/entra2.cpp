/*
 * Shows the loading screen as a chain of three timed phases. mostrarbox_ first moves the two texts
 * away from the drawing, then widens the progress bar at a faster rate; when the bar is full,
 * desvanecido_ takes over, lowers the window's opacity level by level and closes it. The pace
 * comes from the timers alone. The stage in the shared context is set to trabajando on
 * construction and to ingreso when the dialog finishes.
 */
#include "ventanas/arranque/entra2.h"

#include <QPainter>
#include <QSvgRenderer>

#include "nucleo/arranque/etapas.h"
#include "nucleo/comun/mensaje_error.h"
#include "ventanas/arranque/entra1.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

namespace {

// El dibujo de carga, que gira un doceavo de vuelta cada pocos pasos de la animación.
class Animacion : public QWidget {
  public:
    explicit Animacion(QWidget* padre) : QWidget(padre), dibujo_(ruta_imagen("entra_carga")) {
        setObjectName("Image1");
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void avanzar() {
        ++pasos_;
        // The angle changes once every 4 steps, so repainting in between would draw the same
        // picture.
        if (pasos_ % 4 == 0) update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        // Integer division gives the twelfth: steps 4 to 7 draw at 30 degrees, steps 44 to 47 at
        // 330, and step 48 is back at 0.
        p.rotate(30.0 * (pasos_ / 4 % 12));
        p.translate(-width() / 2.0, -height() / 2.0);
        dibujo_.render(&p, QRectF(rect()));
    }

  private:
    QSvgRenderer dibujo_;
    int pasos_ = 0;
};

// La disposición de diseño, antes de centrar el grupo en la pantalla.
constexpr QRect lugar_imagen{220, 110, 160, 160};
constexpr int ancho_textos = 600, alto_titulo = 56, alto_creditos = 76;
constexpr QRect lugar_mensaje{0, 356, 600, 24};
constexpr QRect lugar_marco{140, 388, 320, 20};
// The bar starts with no width inside the frame. Its final 316 leaves 2 pixels on each side of the
// frame's 320, so change ancho_barra and the frame together.
constexpr QRect lugar_barra{142, 390, 0, 16};

QString texto_creditos(const std::string& version) {
    return "Versión: " + QString::fromStdString(version) + "\nDiseñado por:\n Talvoria";
}

}  // namespace

entra2::entra2() : Ventana("entra2", "Pedidos VELDRA") {
    a_toda_pantalla(this);
    auto& g = contexto().g();
    g.la_etapa = nucleo::etapa::trabajando;

    auto* animacion = new Animacion(this);
    imagen1_ = animacion;
    imagen1_->setGeometry(lugar_imagen);

    presenta1_ = new QLabel(this);
    presenta1_->setObjectName("presenta1");
    presenta1_->setAlignment(Qt::AlignCenter);
    QFont ft = presenta1_->font();
    ft.setPointSize(18);
    ft.setBold(true);
    presenta1_->setFont(ft);
    presenta1_->setStyleSheet("color: white;");
    // miproyecto separa sus dos líneas con un retorno de carro.
    presenta1_->setText(QString::fromStdString(g.miproyecto).replace('\r', '\n'));

    presenta2_ = new QLabel(this);
    presenta2_->setObjectName("presenta2");
    presenta2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    presenta2_->setStyleSheet("color: rgb(255, 255, 164);");
    presenta2_->setText(texto_creditos(g.mi_version));

    mensaje_ = new QLabel("Cargando el Sistema...", this);
    mensaje_->setObjectName("mensaje");
    mensaje_->setAlignment(Qt::AlignCenter);
    mensaje_->setStyleSheet("color: white;");
    mensaje_->setGeometry(lugar_mensaje);
    marco_ = new QFrame(this);
    marco_->setObjectName("marco");
    marco_->setStyleSheet("border: 1px solid rgb(128, 255, 255); background: transparent;");
    marco_->setGeometry(lugar_marco);
    barra_ = new QFrame(this);
    barra_->setObjectName("barra");
    barra_->setStyleSheet("background-color: rgb(0, 128, 255);");
    barra_->setGeometry(lugar_barra);
    mensaje_->hide();
    marco_->hide();
    barra_->hide();

    // El grupo se centra con los títulos en su sitio de salida; luego se vuelven a colocar
    // junto al dibujo ya movido.
    colocar_titulos();
    // right() and bottom() give the last pixel inside, hence the + 1. These widgets reach 600 by
    // 408, so on a 1920 by 1080 screen the group moves by 660 and 336. The hidden message, frame
    // and bar are found too and move along.
    int derecha = 0, abajo = 0;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        derecha = std::max(derecha, w->geometry().right() + 1);
        abajo = std::max(abajo, w->geometry().bottom() + 1);
    }
    const QPoint desplazo((width() - derecha) / 2, (height() - abajo) / 2);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->move(w->pos() + desplazo);
    colocar_titulos();

    mostrarbox_ = new QTimer(this);
    mostrarbox_->setObjectName("mostrarbox");
    mostrarbox_->setInterval(intervalo_subida);
    conectar(mostrarbox_, &QTimer::timeout, this, [this] { tic(); });
    desvanecido_ = new QTimer(this);
    desvanecido_->setObjectName("desvanecido");
    desvanecido_->setInterval(intervalo_desvanece);
    conectar(desvanecido_, &QTimer::timeout, this, [this] { tic_desvanece(); });
    // Se cierre como se cierre (también con Esc o desde el gestor de ventanas), la etapa
    // siguiente es la entrada.
    conectar(this, &QDialog::finished, this,
             [] { contexto().g().la_etapa = nucleo::etapa::ingreso; });
    mostrarbox_->start();
}

void entra2::colocar_titulos() {
    const QRect im = imagen1_->geometry();
    // center() rounds down for an even width, and the + 1 makes up for it: a drawing at 220, 160
    // wide, has its centre at 299, so x is 299 - 300 + 1 = 0.
    const int x = im.center().x() - ancho_textos / 2 + 1;
    presenta1_->setGeometry(x, im.top(), ancho_textos, alto_titulo);
    presenta2_->setGeometry(x, im.bottom() + 1 - alto_creditos, ancho_textos, alto_creditos);
}

void entra2::tic() {
    static_cast<Animacion*>(imagen1_)->avanzar();
    const QRect im = imagen1_->geometry();
    if (!segunda_fase_) {
        // The title rises 80 pixels in 40 ticks and the credits drop their 76 in 38, so the
        // credits wait for the last two. The tick after that, with neither moving, starts the
        // second phase.
        const bool sube = im.top() - presenta1_->y() < subida_titulo;
        const bool baja = presenta2_->y() < im.bottom() + 1;
        if (sube) presenta1_->move(presenta1_->x(), presenta1_->y() - paso_subida);
        if (baja) presenta2_->move(presenta2_->x(), presenta2_->y() + paso_subida);
        if (sube || baja) return;
        segunda_fase_ = true;
        mensaje_->show();
        marco_->show();
        barra_->show();
        mostrarbox_->setInterval(intervalo_barra);
        return;
    }
    // From 0 to 316 in steps of 4 takes 79 ticks; the tick that fills the bar also starts the
    // fade.
    if (barra_->width() < ancho_barra)
        barra_->resize(std::min(barra_->width() + paso_barra, ancho_barra), barra_->height());
    if (barra_->width() >= ancho_barra) {
        mostrarbox_->stop();
        // Desde la opacidad completa, de 10 en 10, con la pausa tras cada nivel.
        niveles_ = nucleo::niveles_desvanece(500);
        nivel_ = 0;
        desvanecido_->start();
    }
}

void entra2::tic_desvanece() {
    // Each tick applies one level, and the tick after the last one closes the window, so that
    // level also gets its pause. An empty list would close it on the first tick.
    if (nivel_ < niveles_.size()) {
        opacidad_ = niveles_[nivel_++];
        setWindowOpacity(opacidad_ / 255.0);
        return;
    }
    desvanecido_->stop();
    cerrar();
}

void entra2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSize tam = size() + QSize(10, 10);
    p.drawPixmap(QRect(QPoint(0, 0), tam),
                 imagen(QString::fromStdString(contexto().g().mifondo_entra), tam));
}

}  // namespace veldra::ventanas
