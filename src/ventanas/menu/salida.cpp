#include "salida.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "nucleo/controles/menu_reglas.h"
#include "ventanas/arranque/bloq_mayus.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/controles/boton_si_no.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

namespace {
constexpr int ancho_ventana = 460;
constexpr int alto_ventana = 262;
// El botón de salir, centrado bajo el interruptor; su alto crece de 0 a 75.
constexpr int ancho_boton = 320;
constexpr int arriba_boton = 162;
const QColor verde_boton(0x1E, 0x8C, 0x3C);
}  // namespace

salida2::salida2(QWidget* padre) : Ventana("salida2", "Salida del Sistema", padre) {
    // La barra sin botón de ayuda.
    poner_etiqueta("sin-ayuda");
    siempre_encima(true);
    setFixedSize(ancho_ventana, alto_ventana);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFB));
    setPalette(pal);

    Titulo1_ = new titulo_ventana(this);
    Titulo1_->setObjectName("Titulo1");
    if (QLabel* l = Titulo1_->Label1()) l->setText("Salida del Sistema");
    seguir_foco(Titulo1_);

    const bool debe = contexto().g().swsalida;
    Label1_ = new QLabel(debe ? "Debe salir del Sistema!!" : "Desea salir?", this);
    Label1_->setObjectName("Label1");
    Label1_->setGeometry(20, 52, ancho_ventana - 40, 40);
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setStyleSheet(QStringLiteral("color: %1; font: bold 17pt 'DejaVu Sans';")
                               .arg(debe ? "#B3261E" : "#00548F"));

    Check1_ = new QCheckBox(this);
    Check1_->setObjectName("Check1");
    Check1_->setChecked(false);
    Check1_->hide();

    boton_si_no1_ = new boton_si_no(this);
    boton_si_no1_->setObjectName("boton_si_no1");
    ventanas::poner_etiqueta(boton_si_no1_, "Check1");
    boton_si_no1_->setGeometry((ancho_ventana - 84) / 2, 106, 84, 36);

    Command1_ = new QPushButton("Si, Salir del Sistema", this);
    Command1_->setObjectName("Command1");
    Command1_->setCursor(Qt::PointingHandCursor);
    Command1_->installEventFilter(this);
    pintar_boton(false);
    colocar_boton(0);
    Command1_->hide();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");

    conectar(Check1_, &QCheckBox::toggled, this, [this](bool v) { al_cambiar(v); });
    conectar(Timer1_, &QTimer::timeout, this, [this] { latido(); });
    conectar(Command1_, &QPushButton::clicked, this, [this] {
        contexto().g().swsalir = respuesta();
        devolver(true);
    });
    // Si el usuario ya confirmó salir, la ventana se cierra en cuanto se refresca (después
    // de abrirse: cerrarla dentro de su propio show dejaría su bucle sin salida).
    conectar(this, &Ventana::refrescada, this, [this] {
        if (contexto().g().swsalir) QTimer::singleShot(0, this, [this] { cerrar(); });
    });
    boton_si_no1_->setFocus();
}

void salida2::cambiar() {
    boton_si_no1_->pulsar();
}

void salida2::al_cambiar(bool valor) {
    Command1_->setVisible(valor);
    colocar_boton(0);
    Timer1_->start(10);
}

void salida2::latido() {
    if (!respuesta()) {
        Timer1_->stop();
        return;
    }
    const auto alto = nucleo::crecer_boton_salir(Command1_->height());
    if (!alto) {
        Timer1_->stop();
        return;
    }
    colocar_boton(*alto);
}

void salida2::colocar_boton(int alto) {
    // Crece desde su borde de arriba, como una persiana que baja.
    Command1_->setGeometry((ancho_ventana - ancho_boton) / 2, arriba_boton, ancho_boton, alto);
}

void salida2::pintar_boton(bool encima) {
    Command1_->setProperty("encima", encima);
    Command1_->setStyleSheet(
        QStringLiteral(
            "QPushButton#Command1 { background: %1; color: %2; border: 2px solid #1E8C3C;"
            " border-radius: 6px; font: bold 15pt 'DejaVu Sans'; }")
            .arg(encima ? "white" : verde_boton.name(), encima ? verde_boton.name() : "white"));
}

void salida2::keyPressEvent(QKeyEvent* e) {
    // La S, en mayúscula o minúscula, da la vuelta a la respuesta esté donde esté el foco
    // (el interruptor atiende la suya cuando lo tiene).
    if ((e->text() == "S" || e->text() == "s") && !e->isAutoRepeat()) {
        proteger([this] { cambiar(); });
        e->accept();
        return;
    }
    Ventana::keyPressEvent(e);
}

bool salida2::eventFilter(QObject* o, QEvent* e) {
    if (o == Command1_) {
        if (e->type() == QEvent::Enter) pintar_boton(true);
        if (e->type() == QEvent::Leave) pintar_boton(false);
    }
    return Ventana::eventFilter(o, e);
}

void salida2::paintEvent(QPaintEvent* e) {
    Ventana::paintEvent(e);
    // Un filo azul alrededor: la ventana no tiene el marco del sistema.
    QPainter p(this);
    p.setPen(azul_titulo());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void salida(Contexto& c) {
    if (c.g().swsalir) return;
    salida2 v;
    v.abrir();
}

void salida_sistema(Contexto& c, int codigo) {
    try {
        c.sesion.areas.cerrar_todas();
    } catch (...) {
        // El proceso termina igual: no hay a quién avisar.
    }
    std::fflush(nullptr);
    // El teclado del usuario vuelve a como estaba también por aquí: _Exit no corre atexit.
    BloqMayus::devolver();
    // Sin destructores estáticos ni los últimos pasos de la entrada: la aplicación de Qt
    // sigue viva en main y destruir lo suyo por debajo de ella no es seguro.
    std::_Exit(codigo);
}

}  // namespace veldra::ventanas
