/*
 * Builds a month grid out of labels and returns the day that is clicked. The constructor creates
 * the labels once; from then on redibujar passes the model's month to muestra_mes, which refills
 * those labels and stores each day's date in the label's "fecha" property. Painting and clicks
 * read that property back, so it links what is shown to what is returned. Mouse events on days and
 * arrows arrive at eventFilter, which identifies the label by its position in casillas_ or
 * flechas_. When the dialog finishes, the chosen date, or an empty one, is also written to
 * wfecha1.
 */
#include "calendario2.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

namespace {

constexpr int ancho_ventana = 372;
constexpr int alto_ventana = 404;
constexpr int margen = 16;
constexpr int ancho_semana = 36;  // la columna de los números de semana
// The columns must fit the window width: 16 + 36 + 7 * 44 = 360, which leaves 12 pixels free on
// the right of the 372.
constexpr int ancho_casilla = 44;
constexpr int alto_casilla = 34;
constexpr int arriba_cabecera = 118;  // "Lun" … "Dom"
constexpr int arriba_dias = arriba_cabecera + 24;

const QColor fondo_ventana(0xFA, 0xFB, 0xFD);
const QColor azul(0x00, 0x54, 0x8F);

tablas::Fecha a_fecha(const QDate& d) {
    return {d.year(), d.month(), d.day()};
}
// An empty Fecha must become a null QDate, because the painting and click code tells blank cells
// apart with isValid().
QDate a_qdate(const tablas::Fecha& f) {
    return f.vacia() ? QDate() : QDate(f.anio, f.mes, f.dia);
}

// Pads the number to two digits, so 7 gives "cas07" and 18 gives "cas18".
QString nombre_numerado(const char* raiz, int n) {
    return QString("%1%2").arg(raiz).arg(n, 2, 10, QChar('0'));
}

}  // namespace

calendario2::calendario2(QWidget* padre) : Ventana("calendario2", "Calendario", padre) {
    siempre_encima(true);
    setFixedSize(ancho_ventana, alto_ventana);
    poner_comentario("Calendario para seleccionar una fecha");

    // 1. Desde ahora las fechas del programa van con punto (día.mes.año).
    nucleo::fechas_con_punto(contexto().sesion.entorno);

    // El fondo es el asa del arrastre: moverlo con el botón pulsado mueve la ventana.
    auto* fondo = new QWidget(this);
    fondo->setObjectName("Image1");
    // rect() already has its final size because setFixedSize ran above. As the first of these
    // children to be created, this widget stacks below the labels and buttons made later, which
    // therefore still get their own mouse events.
    fondo->setGeometry(rect());
    barras::arrastrar_con(fondo, this);

    Titulo1_ = new titulo_ventana(this);
    Titulo1_->setObjectName("Titulo1");

    // 3. Hoy, y el mes de hoy.
    fecha_dia_ = contexto().ahora().date();
    calendario_ = std::make_unique<nucleo::Calendario>(a_fecha(fecha_dia_));
    // The result starts as a null date, so leaving without picking a day counts as no choice.
    poner_retorno(QDate());

    const QString estilo_rotulo =
        QStringLiteral("color: %1; font: bold 15pt 'DejaVu Sans';").arg(azul.name());
    s_anio_ = new QLabel(this);
    s_anio_->setObjectName("s_anio");
    s_anio_->setAlignment(Qt::AlignCenter);
    s_anio_->setStyleSheet(estilo_rotulo);
    // Starts at x = 100 and is 172 wide, ending at 272: it fits between the left arrows, which end
    // at 96, and the right ones, which begin at 276.
    s_anio_->setGeometry(margen + 84, 42, ancho_ventana - 2 * (margen + 84), 30);
    s_mes_ = new QLabel(this);
    s_mes_->setObjectName("s_mes");
    s_mes_->setAlignment(Qt::AlignCenter);
    s_mes_->setStyleSheet(estilo_rotulo);
    s_mes_->setGeometry(margen + 84, 78, ancho_ventana - 2 * (margen + 84), 30);

    using C = nucleo::Calendario;
    auto colocar = [](QLabel* l, int x, int y) { l->setGeometry(x, y, 38, 30); };
    colocar(nueva_flecha("Image2", "«10", "Diez años atrás", &C::decada_anterior), margen, 42);
    colocar(nueva_flecha("c_ai", "‹", "Año anterior", &C::anio_anterior), margen + 42, 42);
    colocar(nueva_flecha("c_ad", "›", "Año siguiente", &C::anio_siguiente),
            ancho_ventana - margen - 80, 42);
    colocar(nueva_flecha("Image3", "10»", "Diez años adelante", &C::decada_siguiente),
            ancho_ventana - margen - 38, 42);
    colocar(nueva_flecha("c_mi", "‹", "Mes anterior", &C::mes_anterior), margen + 42, 78);
    colocar(nueva_flecha("c_md", "›", "Mes siguiente", &C::mes_siguiente),
            ancho_ventana - margen - 80, 78);

    // Las cabeceras de los días y la de las semanas.
    const QString estilo_cabecera = QStringLiteral("color: #555; font: bold 9pt 'DejaVu Sans';");
    auto* cab_semana = new QLabel("Sem", this);
    cab_semana->setAlignment(Qt::AlignCenter);
    cab_semana->setStyleSheet(estilo_cabecera);
    cab_semana->setGeometry(margen, arriba_cabecera, ancho_semana, 20);
    const char* dias[] = {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};
    for (int c = 0; c < 7; ++c) {
        auto* l = new QLabel(dias[c], this);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(c == 6
                             ? QStringLiteral("color: rgb(250,0,0); font: bold 9pt 'DejaVu Sans';")
                             : estilo_cabecera);
        l->setGeometry(margen + ancho_semana + c * ancho_casilla, arriba_cabecera, ancho_casilla,
                       20);
    }

    // Cells are appended row by row, and the rest of the class relies on that order: number n
    // lives at casillas_[n - 1]. Row 2, column 3 (both from 0) gives 2 * 7 + 3 + 1 = 18, so
    // "cas18" is casillas_[17].
    for (int fila = 0; fila < nucleo::filas_calendario; ++fila) {
        auto* s = new QLabel(this);
        s->setObjectName(nombre_numerado("sem", fila + 1));
        s->setAlignment(Qt::AlignCenter);
        s->setStyleSheet(QStringLiteral("color: #8A8A8A; font: 9pt 'DejaVu Sans';"));
        s->setGeometry(margen, arriba_dias + fila * alto_casilla, ancho_semana, alto_casilla - 2);
        semanas_ << s;
        for (int c = 0; c < 7; ++c) {
            auto* l = new QLabel(this);
            l->setObjectName(nombre_numerado("cas", fila * 7 + c + 1));
            l->setAlignment(Qt::AlignCenter);
            l->setAutoFillBackground(true);
            // One pixel in and two narrower than the column, which leaves a two-pixel gap between
            // neighbouring cells.
            l->setGeometry(margen + ancho_semana + c * ancho_casilla + 1,
                           arriba_dias + fila * alto_casilla, ancho_casilla - 2, alto_casilla - 2);
            // A QLabel has no clicked signal, so hover and clicks are picked up through the event
            // filter.
            l->installEventFilter(this);
            casillas_ << l;
        }
    }

    // With six rows this is 142 + 6 * 34 + 10 = 356; the 30-pixel buttons end at 386, inside the
    // window height of 404.
    const int arriba_botones = arriba_dias + nucleo::filas_calendario * alto_casilla + 10;
    Command1_ = new QPushButton("Hoy", this);
    Command1_->setObjectName("Command1");
    Command1_->setToolTip("Vuelve al mes de hoy");
    Command1_->setGeometry(margen, arriba_botones, 96, 30);
    Command2_ = new QPushButton("Cerrar", this);
    Command2_->setObjectName("Command2");
    Command2_->setToolTip("Cierra sin elegir una fecha");
    Command2_->setGeometry(ancho_ventana - margen - 96, arriba_botones, 96, 30);
    for (auto* b : {Command1_, Command2_}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(
            QStringLiteral(
                "QPushButton { background: %1; color: white; border: none; border-radius: 4px;"
                " font: bold 10pt 'DejaVu Sans'; } QPushButton:hover { background: #1B75B5; }")
                .arg(azul.name()));
    }
    auto* pista = new QLabel("[Esc] Abandonar", this);
    pista->setObjectName("pista");
    pista->setAlignment(Qt::AlignCenter);
    pista->setStyleSheet(QStringLiteral("color: #777; font: 9pt 'DejaVu Sans';"));
    pista->setGeometry(margen + 100, arriba_botones, ancho_ventana - 2 * (margen + 100), 30);

    conectar(Command1_, &QPushButton::clicked, this, [this] {
        calendario_->volver_a_hoy();
        redibujar();
    });
    conectar(Command2_, &QPushButton::clicked, this, [this] { devolver(QDate()); });
    // Al descargarse, wfecha1 recibe lo que se devuelve (vacío si se salió sin elegir).
    conectar(this, &QDialog::finished, this, [this] {
        // Runs for a picked day and for an exit without one, so the result must be set before
        // finished is emitted. A null date skips a_fecha and goes out as a default Fecha.
        const QDate f = retorno_fecha();
        contexto().g().wfecha1 = nucleo::texto_fecha(contexto().sesion.entorno,
                                                     f.isValid() ? a_fecha(f) : tablas::Fecha{});
    });

    // 4. El mes de hoy.
    redibujar();
}

// The window is a local object that outlives abrir(), so its result can still be read after it has
// closed.
QDate calendario2::elegir() {
    calendario2 c;
    c.abrir();
    return c.retorno_fecha();
}

// flechas_ and pasos_ must grow together: eventFilter uses an arrow's index in the first to find
// its step in the second.
QLabel* calendario2::nueva_flecha(const QString& nombre, const QString& texto, const QString& ayuda,
                                  void (nucleo::Calendario::*paso)()) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(nombre);
    l->setToolTip(ayuda);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    flechas_ << l;
    pasos_.push_back(paso);
    pintar_flecha(l, false);
    return l;
}

QLabel* calendario2::flecha(const QString& nombre) const {
    for (QLabel* l : flechas_)
        if (l->objectName() == nombre) return l;
    return nullptr;
}

// Year 0 leaves the year label blank. Cells without a day get a null date, no text and the plain
// cursor, which makes them inert to hover and clicks.
void calendario2::muestra_mes(int mes, int anio) {
    const nucleo::MesCalendario m = nucleo::muestra_mes(mes, anio);
    s_anio_->setText(anio == 0 ? QString() : QString::number(anio));
    s_mes_->setText(QString::fromStdString(nucleo::nombre_mes(mes)));
    for (int n = 0; n < nucleo::casillas_calendario; ++n) {
        const tablas::Fecha& f = m.casillas[size_t(n)];
        QLabel* l = casillas_[n];
        // Must be set before pintar_casilla, which takes the cell's date from this property.
        l->setProperty("fecha", a_qdate(f));
        l->setText(f.vacia() ? QString() : QString::number(f.dia));
        l->setCursor(f.vacia() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        pintar_casilla(n + 1, false);
    }
    for (int r = 0; r < nucleo::filas_calendario; ++r)
        semanas_[r]->setText(QString::number(m.semanas[size_t(r)]));
}

void calendario2::redibujar() {
    muestra_mes(calendario_->mes(), calendario_->anio());
}

// n counts from 1. A blank cell is tested first, so it keeps the normal colours even when the
// pointer is on it. Hover then replaces both today's background and Sunday's red, while today's
// bold type stays. Sundays are the multiples of 7: cells 7, 14, 21 and so on.
void calendario2::pintar_casilla(int n, bool encima) {
    QLabel* l = casillas_[n - 1];
    const QDate f = l->property("fecha").toDate();
    QColor texto, fondo;
    if (!f.isValid()) {
        texto = color_numero();
        fondo = fondo_numero();
    } else if (encima) {
        texto = color_numero_activo();
        fondo = fondo_numero_activo();
    } else {
        fondo = f == fecha_dia_ ? fondo_dia_inicial() : fondo_numero();
        // La séptima columna es la del domingo.
        texto = (n % 7 == 0) ? color_domingo() : color_numero();
    }
    const bool hoy = f.isValid() && f == fecha_dia_;
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: none;"
                                    " font: %3 11pt 'DejaVu Sans'; }")
                         .arg(texto.name(), fondo.name(), hoy ? "bold" : "normal"));
}

// flechamueve / flechasale: el borde mientras el puntero está encima.
void calendario2::pintar_flecha(QLabel* l, bool encima) {
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; font: bold 14pt 'DejaVu Sans';"
                                    " border: 1px solid %2; border-radius: 3px; }")
                         .arg(azul.name(), encima ? azul.name() : QStringLiteral("transparent")));
}

// A blank cell holds a null date, so clicking it returns nothing and leaves the window open.
void calendario2::t_click(int n) {
    const QDate f = casillas_[n - 1]->property("fecha").toDate();
    if (f.isValid()) devolver(f);
}

// indexOf gives -1 for a label that is not in the list, so casilla is 0 or fl is -1 when the label
// is not of that kind. Handled clicks return true and stop there; everything else goes on to the
// base class.
bool calendario2::eventFilter(QObject* o, QEvent* e) {
    auto* l = qobject_cast<QLabel*>(o);
    if (!l) return Ventana::eventFilter(o, e);
    const int casilla = casillas_.indexOf(l) + 1;
    const int fl = flechas_.indexOf(l);
    const bool con_dia = casilla > 0 && !l->text().isEmpty();
    switch (e->type()) {
        case QEvent::Enter:
            if (con_dia) pintar_casilla(casilla, true);
            if (fl >= 0) pintar_flecha(l, true);
            break;
        case QEvent::Leave:
            if (casilla > 0) pintar_casilla(casilla, false);
            if (fl >= 0) pintar_flecha(l, false);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) break;
            if (con_dia) {
                t_click(casilla);
                return true;
            }
            // The step changes the model first and redibujar then reads the new month from it. The
            // label "c_mi" was the fifth arrow added, so index 4 runs mes_anterior.
            if (fl >= 0) {
                (calendario_.get()->*pasos_[size_t(fl)])();
                redibujar();
                return true;
            }
            break;
        default:
            break;
    }
    return Ventana::eventFilter(o, e);
}

void calendario2::paintEvent(QPaintEvent* e) {
    Ventana::paintEvent(e);
    QPainter p(this);
    p.fillRect(rect(), fondo_ventana);
    p.setPen(QColor(0xC8, 0xD2, 0xDE));
    // drawRect with a one-pixel pen reaches one pixel beyond the rectangle's width and height, so
    // it is shrunk by 1 to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace veldra::ventanas
