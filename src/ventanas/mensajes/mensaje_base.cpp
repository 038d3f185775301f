/*
 * Builds the shell shared by the notice windows and runs its timers. The constructor stacks bar,
 * area and button strip, then connects the timers; activation starts the entrance, which calls the
 * derived class's paso_entrada until it returns true. The repeat timer lowers the text and starts
 * the entrance again, and the exit timer ends the window with true.
 */
#include "mensaje_base.h"
#include "ventanas/base/conexion.h"

#include <QPainter>

#include "ventanas/controles/boton_audio.h"
#include "ventanas/controles/boton_continuar.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

namespace {
// La franja de los botones bajo el área, cuando hay alguno que mostrar.
constexpr int alto_botonera = 56;
constexpr QSize tam_continuar{124, 40};
constexpr QSize tam_audio{32, 32};
}  // namespace

mensaje_base::mensaje_base(const QString& nombre, const nucleo::ParametrosMensaje& p,
                           nucleo::VentanaMensaje tipo, const Diseno& d)
    : Ventana(nombre), p_(p) {
    elcolor_ = p_.conboton ? color_barra_diseno() : color_sin_titulo();
    elalto_ = p_.conboton ? d.alto_con_titulo : d.alto_sin_titulo;
    const QString titulo = QString::fromStdString(p_.titulo);
    setWindowTitle(titulo);
    siempre_encima(true);
    // Se cierre como se cierre, f_mmm responde true.
    poner_retorno(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // La barra toma el ancho que tenga la ventana al crearse.
    resize(d.ancho, 200);
    barra_ = new titulo_ventana(this);
    barra_->poner_color(elcolor_);
    if (QLabel* l = barra_->Label1()) l->setText(titulo);
    // Con título, la ventana se cierra con su botón de continuar; sin él, con el de la barra.
    if (QPushButton* cerrar = barra_->salida()) {
        cerrar->setVisible(!p_.conboton);
        // A cancel button that is already registered is kept. The bar's button can take the role
        // even when conboton hides it.
        if (!boton_cancelar()) poner_boton_cancelar(cerrar);
    }
    const int arriba = barra_->height();

    area_ = new QFrame(this);
    area_->setObjectName("area");
    // One pixel is left free on each side because children paint over their parent and would cover
    // the border drawn in paintEvent.
    area_->setGeometry(1, arriba, d.ancho - 2, elalto_);
    area_->setAutoFillBackground(true);

    const bool botonera = p_.conboton || p_.conaudio;
    const int abajo = arriba + elalto_;
    continuar_ = new boton_continuar(this);
    continuar_->setObjectName("continuar");
    continuar_->setGeometry((d.ancho - tam_continuar.width()) / 2,
                            abajo + (alto_botonera - tam_continuar.height()) / 2,
                            tam_continuar.width(), tam_continuar.height());
    continuar_->setVisible(p_.conboton);
    audio_ = new boton_audio(this);
    audio_->setObjectName("audio");
    audio_->setGeometry(16, abajo + (alto_botonera - tam_audio.height()) / 2, tam_audio.width(),
                        tam_audio.height());
    audio_->poner_audio(QString::fromStdString(p_.audio));
    audio_->setVisible(p_.conaudio);
    // The height follows the bar's real one. With an area of 170 and a bar of height h, the
    // continue button starts at h + 178, as (56 - 40) / 2 is 8, and the window measures h + 227;
    // the last pixel is for the border.
    resize(d.ancho, abajo + (botonera ? alto_botonera : 0) + 1);

    entrada_ = new QTimer(this);
    salida_ = new QTimer(this);
    repite_ = new QTimer(this);
    // These handlers reach pure virtual methods, which is possible because timeouts arrive from
    // the event loop, once the derived constructor has created its text.
    conectar(entrada_, &QTimer::timeout, this, [this] { tick_entrada(); });
    conectar(salida_, &QTimer::timeout, this, [this] { tick_salida(); });
    conectar(repite_, &QTimer::timeout, this, [this] { tick_repite(); });
    // The exit and repeat timers count from construction, not from activation; a value of 0 leaves
    // either one stopped.
    if (p_.salida_ms > 0) salida_->start(p_.salida_ms);
    if (int r = nucleo::intervalo_repite(tipo, p_.salida_ms)) repite_->start(r);

    seguir_foco(barra_);
    conectar(this, &Ventana::activada, this, [this] { entrada_->start(10); });
}

QFont mensaje_base::fuente_mensaje() const {
    QFont f("DejaVu Sans");
    f.setPointSize(p_.tama_letra != 0 ? p_.tama_letra : letra_mensaje_diseno);
    return f;
}

QString mensaje_base::texto_mensaje() const {
    return QString::fromStdString(nucleo::texto_visible(p_.texto));
}

void mensaje_base::tick_entrada() {
    if (paso_entrada()) entrada_->stop();
}

void mensaje_base::tick_salida() {
    // The timer is periodic, so it stops before answering; otherwise it could fire again.
    salida_->stop();
    devolver(true);
}

void mensaje_base::tick_repite() {
    texto_abajo();
    // Repeats use 20 ms between steps instead of the 10 of the first entrance, so the text rises
    // at half the pace.
    entrada_->start(20);
}

void mensaje_base::paintEvent(QPaintEvent* e) {
    Ventana::paintEvent(e);
    // Un filo del color de la barra alrededor: la ventana no tiene el marco del sistema.
    QPainter p(this);
    p.setPen(elcolor_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace veldra::ventanas
