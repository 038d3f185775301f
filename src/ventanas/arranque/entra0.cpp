/*
 * Shows a small splash window whose ten bars slide under timer control. Each tick advances the
 * model, copies its left positions onto the frames and, once the model reports no more movement,
 * swaps the repeating timer for a single-shot one that closes the window.
 */
#include "ventanas/arranque/entra0.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

namespace {
// Las barras salen escalonadas: la primera a un paso del tope, la décima en el borde
// izquierdo, cada una en su fila. Así se paran en orden (la primera antes) y ninguna queda
// por debajo de `letoca` antes de llegar.
constexpr int izquierda_inicial(int i) {
    return nucleo::Barras::tope - nucleo::Barras::paso * i;
}
// Rows are 16 pixels apart for bars 10 high: bar 1 starts at 52, bar 10 at 196.
constexpr int arriba_barra(int i) {
    return 52 + 16 * (i - 1);
}
constexpr int ancho_barra = 36, alto_barra = 10;
}  // namespace

entra0::entra0() : Ventana("entra0", "Pedidos VELDRA") {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(ancho, alto);
    if (QScreen* p = QGuiApplication::primaryScreen())
        move(p->geometry().center() - QPoint(ancho / 2, alto / 2));
    contexto().g().la_etapa = nucleo::etapa::carga;

    autor_ = new QLabel("Talvoria", this);
    autor_->setObjectName("autor");
    autor_->setGeometry(28, 200, 300, 30);
    QFont f = autor_->font();
    f.setPointSize(12);
    f.setItalic(true);
    autor_->setFont(f);
    autor_->setStyleSheet("color: rgb(255, 255, 164);");

    for (int i = 1; i <= 10; ++i) {
        auto* b = new QFrame(this);
        b->setObjectName(QString("Shape%1").arg(i));
        b->setGeometry(izquierda_inicial(i), arriba_barra(i), ancho_barra, alto_barra);
        b->setStyleSheet("background-color: rgb(128, 255, 255); border: 1px solid white;");
        barras_[static_cast<size_t>(i - 1)] = b;
        // The model gets its starting positions in the same order as barras_, because tic() pairs
        // the two by index.
        modelo_.izquierda.push_back(b->x());
    }

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(intervalo_inicial);
    conectar(timer1_, &QTimer::timeout, this, [this] { tic(); });
    cierre_ = new QTimer(this);
    cierre_->setObjectName("cierre");
    cierre_->setSingleShot(true);
    cierre_->setInterval(espera_cierre);
    conectar(cierre_, &QTimer::timeout, this, [this] { cerrar(); });
    // Once the window is activated, ticks come every 50 ms instead of 15, so the bars slow down.
    conectar(this, &Ventana::activada, this, [this] { timer1_->setInterval(intervalo_con_foco); });
    timer1_->start();
}

void entra0::tic() {
    sigue_ = modelo_.tic();
    for (size_t i = 0; i < barras_.size(); ++i)
        barras_[i]->move(modelo_.izquierda[i], barras_[i]->y());
    if (!sigue_) {
        // Stopped first, since another tick that ended the same way would restart the 500 ms wait
        // and put off the closing.
        timer1_->stop();
        cierre_->start();
    }
}

void entra0::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), imagen("pedidosveldra.bmp", size()));
}

}  // namespace veldra::ventanas
