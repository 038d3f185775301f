/*
 * Draws a digital clock from digit images and refreshes it with a timer. The constructor lays out
 * the panel, runs one update and starts the timer; each tick then calls actualizar. That method
 * hands the date and time to reloj_, which answers with the digits to redraw and whether the date
 * must be rewritten.
 */
#include "reloj_base.h"
#include "ventanas/base/conexion.h"

#include <QDateTime>

#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/controles/boton_fecha.h"

namespace veldra::ventanas {

namespace {
const QSize tam_digito(20, 34);
const QSize tam_dospuntos(10, 34);
// La pantalla: seis dígitos, dos separadores y la marca, y debajo la fecha.
constexpr int ancho_pantalla = 212;
constexpr int alto_pantalla = 62;

QString nombre_digito(char d) {
    return QStringLiteral("NRO-%1A.BMP").arg(QChar(d));
}
}  // namespace

reloj_base::reloj_base(QWidget* padre, int x, int y) : QFrame(padre) {
    auto* pantalla = new QFrame(this);
    pantalla->setObjectName("pantalla");
    pantalla->setGeometry(x, y, ancho_pantalla, alto_pantalla);
    pantalla->setStyleSheet("#pantalla { background: #000000; border-radius: 2px; }");

    // Running left edge, advanced by poner after each piece: six digits and two separators take it
    // from 10 to 150, so the am/pm label starts at 154.
    int izquierda = 10;
    auto poner = [&](QLabel* l, QSize tam) {
        l->setGeometry(izquierda, 5, tam.width(), tam.height());
        izquierda += tam.width();
    };
    for (int i = 0; i < 6; ++i) {
        auto* d = new QLabel(pantalla);
        d->setObjectName(QStringLiteral("h%1").arg(i + 1));
        poner_etiqueta(d, "X");
        poner(d, tam_digito);
        h_[static_cast<std::size_t>(i)] = d;
        // Separators follow the second and fourth digits, at 50 and 100.
        if (i == 1 || i == 3) {
            auto* dp = new QLabel(pantalla);
            dp->setObjectName(i == 1 ? "dospuntos1" : "dospuntos2");
            dp->setPixmap(imagen("dospuntos.bmp", tam_dospuntos));
            poner(dp, tam_dospuntos);
            (i == 1 ? dospuntos1_ : dospuntos2_) = dp;
        }
    }
    ampm_ = new QLabel(pantalla);
    ampm_->setObjectName("ampm");
    ampm_->setGeometry(izquierda + 4, 5, ancho_pantalla - izquierda - 10, tam_digito.height());
    ampm_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    ampm_->setStyleSheet("color: #80FFFF; font: bold 11pt 'DejaVu Sans';");

    lafecha_ = new QLabel(pantalla);
    lafecha_->setObjectName("lafecha");
    lafecha_->setGeometry(4, 42, ancho_pantalla - 8, 16);
    lafecha_->setAlignment(Qt::AlignCenter);
    lafecha_->setStyleSheet("color: #FFFFFF; font: 8pt 'DejaVu Sans';");

    // These two stay hidden; they only hold the time and date as text for the accessors.
    horario_ = new QLabel(this);
    horario_->setObjectName("horario");
    horario_->hide();
    fechahoy_ = new QLineEdit(this);
    fechahoy_->setObjectName("fechahoy");
    fechahoy_->setEnabled(false);
    fechahoy_->hide();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(500);
    conectar(Timer1_, &QTimer::timeout, this, [this] { actualizar(); });

    resize(x + ancho_pantalla, y + alto_pantalla);
    // Without this first pass the digits would stay blank until the first tick, half a second
    // later.
    actualizar();
    Timer1_->start();
}

void reloj_base::actualizar() {
    // One reading supplies both date and time, so they cannot fall on different sides of midnight.
    const QDateTime ahora = contexto().ahora();
    const QDate d = ahora.date();
    // Seconds since midnight with their fraction: 13:05:09.500 gives 47109.5.
    const double segundos = ahora.time().msecsSinceStartOfDay() / 1000.0;
    // The last argument is true only on the first pass.
    const auto l = reloj_.actualizar(d.year(), d.month(), d.day(), segundos, !iniciado_);
    iniciado_ = true;

    horario_->setText(QString::fromStdString(l.horario));
    for (const auto& c : l.cambios) {
        // Positions must run from 1 to 6: h subtracts one and its at() throws outside the array.
        QLabel* p = h(c.posicion);
        p->setPixmap(imagen(nombre_digito(c.digito), tam_digito));
        poner_etiqueta(p, QString(QChar(c.digito)));
    }
    ampm_->setText(QString::fromStdString(l.ampm));
    if (l.escribir_fecha) {
        fechahoy_->setText(QString::fromStdString(texto_de_fecha(d)));
        lafecha_->setText(QString::fromStdString(l.fecha));
    }
}

}  // namespace veldra::ventanas
