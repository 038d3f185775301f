#include "inicio.h"

#include <QApplication>
#include <QKeyEvent>

#include "diagrama.h"
#include "nucleo/comun/texto.h"
#include "nucleo/controles/menu_reglas.h"
#include "nucleo/sesion/conexion_sistema.h"
#include "salida.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/controles/barra.h"
#include "ventanas/controles/boton_duda.h"
#include "ventanas/controles/disposicion.h"
#include "ventanas/controles/fechahora.h"
#include "ventanas/controles/titulo.h"

namespace veldra::ventanas {

namespace {
constexpr int ancho_minimo = 980;
constexpr int alto_minimo = 660;
constexpr QSize tam_panel{600, 396};
// El color del borde de la cortina, con el que se rellena: el azul del que parte la
// animación de color (rojo 0, verde 128, azul 255).
const QColor color_cortina(0, 128, 255);
const char* estilo_boton =
    "QPushButton { background: %1; color: #0B2E4F; border: 1px solid #7FA7CC;"
    " border-radius: 8px; font: bold 14pt 'DejaVu Sans'; text-align: left; padding-left: 22px; }"
    "QPushButton:disabled { background: #D5DCE3; color: #8A96A3; border-color: #B5C0CB; }"
    "QPushButton:focus { border: 2px solid #00548F; }";
}  // namespace

inicio::inicio(QWidget* padre) : Ventana("inicio", {}, padre) {
    auto& g = contexto().g();
    g.swsalida = false;
    g.swsalir = false;
    setWindowTitle(QString::fromStdString(g.mi_programa + " " + g.mi_version));
    if (existe_imagen("menu_icono")) setWindowIcon(QIcon(imagen("menu_icono", {64, 64})));
    setMinimumSize(ancho_minimo, alto_minimo);
    resize(1280, 800);
    setWindowState(Qt::WindowMaximized);
    siempre_encima(true);

    Image1_ = new QLabel(this);
    Image1_->setObjectName("Image1");
    Image1_->setScaledContents(true);
    ventanas::poner_etiqueta(Image1_, "alto-ancho");

    Titulo1_ = new titulo(this);
    Titulo1_->setObjectName("Titulo1");
    Titulo1_->Label1()->setText(windowTitle());
    // La salida del menú es siempre la ventana de salida (no la de Contexto::salida, que
    // es la del manejador de errores): el bucle de abajo no puede girar en vacío.
    Titulo1_->al_cerrar([] { ventanas::salida(contexto()); });

    empresa_ = new QLabel(this);
    empresa_->setObjectName("empresa");
    empresa_->setGeometry(0, 32, width(), 44);
    empresa_->setText(QString::fromStdString(std::string(nucleo::recortar(g.mi_empresa))));
    empresa_->setAlignment(Qt::AlignCenter);
    empresa_->setAttribute(Qt::WA_TransparentForMouseEvents);
    empresa_->setStyleSheet(
        "background: rgba(0, 84, 143, 200); color: white; font: bold 16pt 'DejaVu Sans';");
    ventanas::poner_etiqueta(empresa_, "ancho-izquierda");

    crear_panel();

    barra1_ = new barra(this);
    barra1_->setObjectName("barra1");
    ventanas::poner_etiqueta(barra1_, "ancho-abajo-centro");

    Label1_ = new QLabel(this);
    Label1_->setObjectName("Label1");
    Label1_->setGeometry(6, 0, 74, 32);
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setStyleSheet("color: #0B5D1E; font: bold 13pt 'DejaVu Sans Mono';");
    Label1_->setToolTip("Fecha y hora");
    Label1_->installEventFilter(this);
    ventanas::poner_etiqueta(Label1_, "izquierda-abajo");

    fechahora1_ = new fechahora(this);
    fechahora1_->setObjectName("fechahora1");
    ventanas::poner_etiqueta(fechahora1_, "fuera");
    fechahora1_->setAutoFillBackground(true);
    fechahora1_->hide();
    anchofh_ = fechahora1_->width();
    altofh_ = fechahora1_->height();

    SALIR_ = new QPushButton("SALIR", this);
    SALIR_->setObjectName("SALIR");
    SALIR_->resize(120, 40);
    SALIR_->setCursor(Qt::PointingHandCursor);
    SALIR_->setStyleSheet(
        "QPushButton { background: #B3261E; color: white; border-radius: 6px;"
        " font: bold 13pt 'DejaVu Sans'; } QPushButton:hover { background: #D0342A; }");
    poner_boton_cancelar(SALIR_);
    conectar(SALIR_, &QPushButton::clicked, this, [] { ventanas::salida(contexto()); });

    fondo_ = new QFrame(this);
    fondo_->setObjectName("fondo");
    fondo_->hide();
    pintar_cortina(color_cortina);

    Timer1_->setInterval(0);
    horaverde_ = new QTimer(this);
    horaverde_->setObjectName("horaverde");
    reducefondo_ = new QTimer(this);
    reducefondo_->setObjectName("reducefondo");
    ocultafh_ = new QTimer(this);
    ocultafh_->setObjectName("ocultafh");
    conectar(horaverde_, &QTimer::timeout, this, [this] { latido_reloj(); });
    conectar(reducefondo_, &QTimer::timeout, this, [this] { latido_fondo(); });
    conectar(ocultafh_, &QTimer::timeout, this, [this] { latido_panel(); });

    conectar(this, &Ventana::desactivada, this, [this] { perder_foco(); });
    conectar(this, &Ventana::activada, this, [this] { al_activarse(); });
    // La última tecla pulsada en el programa: F3 (la calculadora) no tapa el menú. El
    // filtro va en la aplicación porque el atajo de F3 se come la tecla antes de que
    // llegue a ninguna ventana.
    QCoreApplication::instance()->installEventFilter(this);
    // Por si el atajo se instaló después del menú (y su filtro corre antes que el nuestro):
    // la puerta de la calculadora también cuenta como F3.
    conectar(&contexto().puertas, &Puertas::calculadora, this,
             [this] { ultima_tecla_ = Qt::Key_F3; });

    porfondo_ = nucleo::porfondo_inicial;
    modofondo_ = 0;
    latido_reloj();
    refrescar_fondo();
    disponer();
}

inicio::~inicio() {
    if (Contexto* c = contexto_si_hay()) {
        try {
            c->sesion.areas.cerrar_todas();
        } catch (...) {
            // Al destruirse no hay a quién avisar; el programa termina.
        }
    }
}

void inicio::crear_panel() {
    Container1_ = new QFrame(this);
    Container1_->setObjectName("Container1");
    Container1_->resize(tam_panel);
    Container1_->setStyleSheet(
        "QFrame#Container1 { background: rgba(255, 255, 255, 228); border: 1px solid #7FA7CC;"
        " border-radius: 14px; }");
    ventanas::poner_etiqueta(Container1_, "centro-centrado");
    const int w = tam_panel.width();

    auto* titulo_panel = new QLabel("Menú del Sistema", Container1_);
    titulo_panel->setObjectName("Label1");
    titulo_panel->setGeometry(0, 14, w, 40);
    titulo_panel->setAlignment(Qt::AlignCenter);
    titulo_panel->setStyleSheet("color: #00548F; font: bold 20pt 'DejaVu Sans';");

    auto* conexion = new QLabel("CONEXION CON EL SISTEMA VELDRA", Container1_);
    conexion->setObjectName("Label2");
    conexion->setGeometry(40, 66, w - 80, 22);
    conexion->setAlignment(Qt::AlignCenter);
    conexion->setStyleSheet("color: #44576B; font: bold 10pt 'DejaVu Sans';");

    estatus_ = new QLabel(Container1_);
    estatus_->setObjectName("estatus");
    estatus_->setGeometry(40, 90, w - 80, 56);
    estatus_->setAlignment(Qt::AlignCenter);

    struct Boton {
        QPushButton** b;
        const char* nombre;
        const char* texto;
        void (Puertas::*puerta)();
    };
    const Boton botones[] = {
        {&generar_, "generar", "&1. Generar XLS para Clientes/Vendedores", &Puertas::hoja_pedido},
        {&pedido_, "pedido", "  &2. Crear el Pedido en Veldra", &Puertas::pedido},
        {&opciones_, "opciones", "&3. Opciones y Parámetros del Sistema", &Puertas::opciones},
    };
    int y = 166;
    for (const Boton& d : botones) {
        auto* b = new QPushButton(QString::fromUtf8(d.texto), Container1_);
        b->setObjectName(d.nombre);
        b->setGeometry(50, y, w - 100, 56);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
        *d.b = b;
        resaltar(b, false);
        // Cada ventana es modal: quien responda a la puerta la abre y el menú espera.
        conectar(b, &QPushButton::clicked, this,
                 [puerta = d.puerta] { emit(contexto().puertas.*puerta)(); });
        y += 72;
    }

    Boton_duda1_ = new boton_duda(Container1_);
    Boton_duda1_->setObjectName("Boton_duda1");
    Boton_duda1_->move(w - Boton_duda1_->width() - 14, 14);
    Boton_duda1_->al_pulsar([] {
        diagrama d;
        d.abrir();
    });

    Timer1_ = new QTimer(Container1_);
    Timer1_->setObjectName("Timer1");
    conectar(Timer1_, &QTimer::timeout, this, [this] { latido_conexion(); });

    const nucleo::EstadoMenu e = nucleo::estado_menu_inicial();
    estatus_->setText(QString::fromStdString(e.estatus));
    estatus_->setStyleSheet("color: #8A5A00; font: bold 13pt 'DejaVu Sans';");
}

void inicio::latido_conexion() {
    const bool conectado = nucleo::sistema_conectado(contexto().sesion);
    const nucleo::EstadoMenu e = nucleo::estado_menu(conectado);
    estatus_->setText(QString::fromStdString(e.estatus));
    estatus_->setStyleSheet(QStringLiteral("color: %1; font: bold 13pt 'DejaVu Sans';")
                                .arg(conectado ? "#0B6E2A" : "#B3261E"));
    generar_->setEnabled(e.generar);
    pedido_->setEnabled(e.pedido);
    opciones_->setEnabled(e.opciones);
}

void inicio::latido_reloj() {
    const QTime t = contexto().ahora().time();
    Label1_->setText(QString::fromStdString(nucleo::hora_corta(t.hour(), t.minute())));
}

void inicio::resaltar(QPushButton* b, bool encima) {
    b->setProperty("encima", encima);
    b->setStyleSheet(QString::fromUtf8(estilo_boton).arg(encima ? "white" : "#E3EEF8"));
}

void inicio::pintar_cortina(const QColor& c) {
    fondo_->setStyleSheet(QStringLiteral("QFrame#fondo { background: %1; border: 1px solid %2; }")
                              .arg(c.name(), color_cortina.name()));
}

void inicio::refrescar_fondo() {
    Image1_->setGeometry(rect());
    Image1_->setPixmap(imagen("menu_fondo", size()));
    Image1_->lower();
    empresa_->setGeometry(0, empresa_->y(), width(), empresa_->height());
}

void inicio::disponer() {
    disponer_hijos(this, ancho_minimo);
    // SALIR no lleva palabras de disposición: queda en la esquina de abajo a la derecha,
    // sobre la barra de estado, donde se ve en cualquier tamaño.
    SALIR_->move(width() - SALIR_->width() - 16,
                 height() - barra1_->height() - SALIR_->height() - 12);
    Image1_->lower();
    Label1_->raise();
    if (!fechahora1_->isHidden()) fechahora1_->raise();
    if (!fondo_->isHidden()) {
        fondo_->setGeometry(rect());
        fondo_->raise();
    }
}

void inicio::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    proteger([this] {
        if (Image1_->width() != width() || Image1_->height() != height()) refrescar_fondo();
        disponer();
    });
}

void inicio::botones_de_ventana(bool visibles) {
    for (QPushButton* b :
         {Titulo1_->Image1(), Titulo1_->Image2(), Titulo1_->Image3(), Titulo1_->Image4()})
        if (b) b->setVisible(visibles);
}

void inicio::perder_foco() {
    if (ultima_tecla_ != Qt::Key_F3) {
        contexto().g().swsalir = false;
        fondo_->setGeometry(rect());
        pintar_cortina(color_cortina);
        fondo_->show();
        fondo_->raise();
    }
    botones_de_ventana(false);
}

void inicio::al_activarse() {
    auto& g = contexto().g();
    // Volverse la activa: con la salida confirmada, el menú se cierra.
    if (g.swsalir) {
        cerrar();
        return;
    }
    latido_reloj();
    refrescar_fondo();
    barra1_->update();
    disponer();

    // Ganar el foco. Mientras el programa deba terminar, la ventana de salida vuelve a
    // abrirse hasta que el usuario confirme: el bucle vive aquí y no en el reparto de
    // activaciones, para que cada vuelta no apile otro bucle de eventos encima del anterior.
    if (g.swsalida) {
        if (en_salida_) return;
        en_salida_ = true;
        while (g.swsalida && !g.swsalir)
            ventanas::salida(contexto());
        en_salida_ = false;
        if (g.swsalir) cerrar();
        return;
    }
    if (!fondo_->isHidden()) {
        porfondo_ = nucleo::porfondo_inicial;
        modofondo_ = nucleo::modo_cortina(contexto().ahora().time().msecsSinceStartOfDay() / 1000);
        reducefondo_->start(30);
        return;
    }
    mostrar_contenido();
}

void inicio::latido_fondo() {
    const nucleo::PasoCortina p = nucleo::paso_cortina(porfondo_, modofondo_, width(), height());
    porfondo_ = p.porfondo;
    if (p.color) pintar_cortina(QColor(p.color->r, p.color->g, p.color->b));
    if (p.termina) {
        reducefondo_->stop();
        fondo_->hide();
        mostrar_contenido();
        return;
    }
    fondo_->setGeometry(p.rect.izquierda, p.rect.arriba, p.rect.ancho, p.rect.alto);
}

void inicio::mostrar_contenido() {
    fechahora1_->Image3()->show();
    if (!Timer1_->isActive() || Timer1_->interval() != 300) Timer1_->start(300);
    barra1_->update();
    botones_de_ventana(true);
    if (!horaverde_->isActive()) horaverde_->start(1000);
}

void inicio::abrir_panel_fh() {
    ocultafh_->stop();
    const nucleo::Rectangulo r = nucleo::panel_visible(width(), height(), anchofh_, altofh_);
    fechahora1_->setGeometry(r.izquierda, r.arriba, r.ancho, r.alto);
    fechahora1_->show();
    fechahora1_->raise();
}

void inicio::latido_panel() {
    // El primer disparo llega 200 ms después de salir el puntero del reloj; desde ahí, un
    // paso de 55 px cada 5 ms.
    ocultafh_->setInterval(5);
    const auto x = nucleo::paso_panel(fechahora1_->x(), width());
    if (!x) {
        ocultafh_->stop();
        fechahora1_->hide();
        return;
    }
    fechahora1_->move(*x, fechahora1_->y());
}

bool inicio::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!k->isAutoRepeat()) ultima_tecla_ = k->key();
        return false;
    }
    if (o == Label1_) {
        if (e->type() == QEvent::Enter) proteger([this] { abrir_panel_fh(); });
        if (e->type() == QEvent::Leave) ocultafh_->start(200);
    } else if (o == generar_ || o == pedido_ || o == opciones_) {
        if (e->type() == QEvent::Enter) resaltar(static_cast<QPushButton*>(o), true);
        if (e->type() == QEvent::Leave) resaltar(static_cast<QPushButton*>(o), false);
    }
    return Ventana::eventFilter(o, e);
}

void inicio::keyPressEvent(QKeyEvent* e) {
    // Las teclas de acceso 1, 2 y 3 solas, como Alt+1…3, pulsan su botón si está habilitado.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        QPushButton* b = e->key() == Qt::Key_1   ? generar_
                         : e->key() == Qt::Key_2 ? pedido_
                         : e->key() == Qt::Key_3 ? opciones_
                                                 : nullptr;
        if (b) {
            if (b->isEnabled()) b->click();
            e->accept();
            return;
        }
    }
    Ventana::keyPressEvent(e);
}

}  // namespace veldra::ventanas
