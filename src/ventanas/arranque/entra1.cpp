/*
 * Covers the screen, fades in a welcome text and then steps through the startup stages. Two timers
 * work in relay: the first lightens the text until it is white, then stops and starts the second,
 * which asks maquina_ what to do next and opens the matching window. The stage itself lives in the
 * shared context, so the windows opened here can move it on.
 */
#include "ventanas/arranque/entra1.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "nucleo/comun/ayudantes.h"
#include "ventanas/arranque/entra2.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

QString texto_bienvenida(const std::string& frase, const std::string& programa,
                         const std::string& version) {
    QString t = QString::fromStdString(programa) + "\n" + QString::fromStdString(version);
    if (frase.empty()) return t;
    return QString::fromStdString(frase) + "\n" + t;
}

void a_toda_pantalla(QWidget* w) {
    // setWindowFlags() replaces the earlier flags and hides a widget already on screen, so call
    // this before showing the window.
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (QScreen* p = QGuiApplication::primaryScreen()) w->setGeometry(p->geometry());
}

entra1::entra1(Secuencia s)
    : Ventana("entra1", "Pedidos VELDRA"), secuencia_(std::move(s)), maquina_(contexto().sesion) {
    // Has to come before the label is placed, which copies rect().
    a_toda_pantalla(this);
    auto& g = contexto().g();
    g.la_etapa = nucleo::etapa::carga;

    bienvenida_ = new QLabel(this);
    bienvenida_->setObjectName("bienvenida");
    bienvenida_->setAlignment(Qt::AlignCenter);
    QFont f = bienvenida_->font();
    f.setPointSize(28);
    f.setBold(true);
    bienvenida_->setFont(f);
    bienvenida_->setText(texto_bienvenida(nucleo::f_ddd(contexto().sesion, "Bienvenida"),
                                          g.mi_programa, g.mi_version));
    bienvenida_->setGeometry(rect());
    pintar_bienvenida();

    cambiacolor_ = new QTimer(this);
    cambiacolor_->setObjectName("cambiacolor");
    cambiacolor_->setInterval(intervalo_color);
    conectar(cambiacolor_, &QTimer::timeout, this, [this] { tic_color(); });
    activador_ = new QTimer(this);
    activador_->setObjectName("activador");
    activador_->setInterval(intervalo_activador);
    conectar(activador_, &QTimer::timeout, this, [this] { tic_activador(); });
    cambiacolor_->start();
}

void entra1::pintar_bienvenida() {
    QPalette p = bienvenida_->palette();
    p.setColor(QPalette::WindowText, QColor(elcolor_, elcolor_, elcolor_));
    bienvenida_->setPalette(p);
}

void entra1::tic_color() {
    pintar_bienvenida();
    // The colour is painted before this test, so white is shown too: from 0 in steps of 5, tick 52
    // paints 255 and hands over, about 1.5 seconds after the start.
    if (elcolor_ >= 255) {
        cambiacolor_->stop();
        activador_->start();
        return;
    }
    elcolor_ += paso_color;
}

void entra1::tic_activador() {
    // The timer keeps firing while an opened window runs its own event loop; without this check a
    // second window could be opened on top.
    if (en_curso_) return;
    // El tic que abre una ventana espera en ella; el siguiente ve la etapa que dejó.
    en_curso_ = true;
    // Clears en_curso_ on every way out of the function, an exception included.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin_tic{en_curso_};
    switch (maquina_.tic()) {
        case nucleo::PasoActivador::abrir_carga: {
            bienvenida_->hide();
            entra2 carga;
            carga.abrir();
            break;
        }
        case nucleo::PasoActivador::abrir_seguridad: {
            bool entro = false;
            // With no callback set, entro stays false and counts as a refused entry.
            if (secuencia_.abrir_seguridad) entro = secuencia_.abrir_seguridad(c_automatico());
            maquina_.tras_ingreso(entro);
            break;
        }
        case nucleo::PasoActivador::cerrar:
            activador_->stop();
            cerrar();
            break;
        case nucleo::PasoActivador::nada:
            break;
    }
}

void entra1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // El fondo se estira hasta 10 píxeles más allá de los bordes derecho e inferior.
    const QSize tam = size() + QSize(10, 10);
    p.drawPixmap(QRect(QPoint(0, 0), tam),
                 imagen(QString::fromStdString(contexto().g().mifondo_entra), tam));
}

}  // namespace veldra::ventanas
