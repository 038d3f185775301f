/*
 * Asks for a confirmation and, if an action came with it, runs it when confirmed. The constructor
 * sets the negative answer first, so each way of closing without success returns it. Activating
 * the window starts the timer, whose tick centres the question and reveals the button; only then
 * does confirmar act. A confirmation without an action returns true, a completed action returns 1,
 * and a failed one shows a warning and closes with the 0 set at the start.
 */
#include "opcion.h"
#include "ventanas/base/conexion.h"

#include <QEvent>
#include <QMessageBox>
#include <QPainter>

#include "nucleo/controles/accion_opcion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

namespace {
constexpr int ancho_ventana = 460;
constexpr int alto_marco = 140;
constexpr int alto_botonera = 56;
constexpr QSize tam_boton{160, 36};
const char* estilo_normal =
    "QPushButton { color: black; background: #D4D4D4; border: 1px solid #5F5F5F;"
    " border-radius: 2px; }";
const char* estilo_encima =
    "QPushButton { color: white; background: black; border: 1px solid black;"
    " border-radius: 2px; }";
}  // namespace

opcion::opcion(const QString& pregunta, const QString& accion, const QString& boton)
    : Ventana("opcion", QStringLiteral("<ESC>=Cancela, indique si...")), elmacro_(accion) {
    siempre_encima(true);
    // Sin acción se responde sí o no; con ella, 1 o 0. Cerrar sin confirmar deja esto.
    poner_retorno(accion.isEmpty() ? QVariant(false) : QVariant(0));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    resize(ancho_ventana, 200);
    barra_ = new titulo_ventana(this);
    // The title bar's close button becomes the cancel button only if the window has none yet.
    if (QPushButton* cerrar = barra_->salida(); cerrar && !boton_cancelar())
        poner_boton_cancelar(cerrar);
    const int arriba = barra_->height();

    marco_ = new QFrame(this);
    marco_->setObjectName("marco");
    // Inset by one pixel on each side so the frame does not cover the border drawn in paintEvent.
    marco_->setGeometry(1, arriba, ancho_ventana - 2, alto_marco);
    pregunta_ = new QLabel(marco_);
    pregunta_->setObjectName("pregunta");
    pregunta_->setWordWrap(true);
    pregunta_->setAlignment(Qt::AlignCenter);
    QFont f("DejaVu Sans");
    f.setPointSize(12);
    pregunta_->setFont(f);
    pregunta_->setText(pregunta);
    // 24 píxeles más estrecha que su marco y 12 hacia dentro; hasta que la ventana está
    // lista, arriba del todo.
    const int ancho = marco_->width() - 24;
    int alto = pregunta_->heightForWidth(ancho);
    // If the label gives no height for that width, its size hint stands in, so the question does
    // not end up with zero height.
    if (alto <= 0) alto = pregunta_->sizeHint().height();
    pregunta_->setGeometry(12, 12, ancho, alto);

    boton_si_ = new QPushButton(boton, this);
    boton_si_->setObjectName("boton_si");
    boton_si_->setGeometry((ancho_ventana - tam_boton.width()) / 2,
                           arriba + alto_marco + (alto_botonera - tam_boton.height()) / 2,
                           tam_boton.width(), tam_boton.height());
    boton_si_->setFont(f);
    boton_si_->setStyleSheet(estilo_normal);
    boton_si_->setCursor(Qt::PointingHandCursor);
    boton_si_->hide();
    boton_si_->installEventFilter(this);
    conectar(boton_si_, &QPushButton::clicked, this, [this] { confirmar(); });
    // The final height adds the bar, 140 for the frame, 56 for the button strip and one pixel for
    // the bottom border.
    resize(ancho_ventana, arriba + alto_marco + alto_botonera + 1);

    entrada_ = new QTimer(this);
    conectar(entrada_, &QTimer::timeout, this, [this] { tick_entrada(); });
    seguir_foco(barra_);
    conectar(this, &Ventana::activada, this, [this] { entrada_->start(100); });
}

void opcion::tick_entrada() {
    // The timer repeats by default; stopping it makes each activation give a single tick.
    entrada_->stop();
    // A question 40 pixels high in the frame of 140 moves to 50.
    pregunta_->move(pregunta_->x(), (marco_->height() - pregunta_->height()) / 2);
    boton_si_->show();
}

void opcion::confirmar() {
    // Un botón que aún no se ve no confirma (Enter o un clic llegados antes de tiempo).
    if (!boton_si_->isVisible()) return;
    if (elmacro_.isEmpty()) {
        devolver(true);
        return;
    }
    auto r = nucleo::ejecutar_accion(contexto().sesion, elmacro_.toStdString());
    if (r.completa) {
        devolver(1);
        return;
    }
    // Los pasos ya hechos quedan hechos; la respuesta sigue en 0.
    QMessageBox caja(QMessageBox::Warning, QString::fromStdString(contexto().g().c_aviso1),
                     QStringLiteral("Error en el comando indicado..."), QMessageBox::Ok, this);
    caja.exec();
    // Closes without calling devolver, which keeps the 0 set in the constructor.
    cerrar();
}

bool opcion::eventFilter(QObject* o, QEvent* e) {
    // Changes only the button's colours as the pointer enters or leaves; the event still goes on
    // to the base class, so clicks and keys follow their usual path.
    if (o == boton_si_) {
        if (e->type() == QEvent::Enter) boton_si_->setStyleSheet(estilo_encima);
        if (e->type() == QEvent::Leave) boton_si_->setStyleSheet(estilo_normal);
    }
    return Ventana::eventFilter(o, e);
}

void opcion::paintEvent(QPaintEvent* e) {
    Ventana::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(0x00, 0x54, 0x8F));
    // A one-pixel pen draws the right and bottom lines at x + width and y + height, so without the
    // -1 they would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace veldra::ventanas
