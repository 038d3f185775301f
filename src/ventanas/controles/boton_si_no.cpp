/*
 * Shows a check box of the host window as a sliding switch, with that box as the only holder of
 * the value. A click or key negates the box at once and starts a timer. Each tick moves the knobs
 * until the slide ends; then they return to their resting places and the switch is read again from
 * the box. Between clicks it follows the host's refresh signal and its own show event.
 */
#include "boton_si_no.h"

#include <QKeyEvent>

#include "dibujo.h"
#include "nucleo/controles/botones_reglas.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

namespace {
void poner(QWidget* w, const nucleo::Rectangulo& r) {
    w->setGeometry(r.izquierda, r.arriba, r.ancho, r.alto);
}
}  // namespace

boton_si_no::boton_si_no(QWidget* padre) : QWidget(padre) {
    setObjectName("boton_si_no");
    poner_etiqueta(this, "Check1");
    poner_comentario(this, "borde");
    resize(60, 26);

    fondo_ = new Dibujo(this, "fondo", "fondo-gris-boton-sino.bmp");
    elno_ = new Dibujo(this, "elno", "slide-boton-no.bmp");
    elsi_ = new Dibujo(this, "elsi", "slide-boton-si.bmp");
    Shape1_ = new QFrame(this);
    Shape1_->setObjectName("Shape1");
    Shape1_->setStyleSheet("QFrame#Shape1{border:2px solid #0080FF;background:transparent;}");
    Shape1_->hide();
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    // Capa de arriba: todos los clics y las teclas son suyos.
    Command1_ = boton_transparente(this);
    Command1_->installEventFilter(this);
    setFocusProxy(Command1_);

    conectar(Command1_, &QPushButton::clicked, this, [this] { pulsar(); });
    conectar(Timer1_, &QTimer::timeout, this, [this] { latido(); });
    inicializar();
    enganchar();
}

void boton_si_no::inicializar() {
    nucleo::GeometriaSiNo g = nucleo::geometria_si_no(width(), height());
    poner(fondo_, g.fondo);
    poner(elno_, g.elno);
    poner(elsi_, g.elsi);
    Shape1_->setGeometry(rect());
    Command1_->setGeometry(rect());
    Command1_->raise();
}

void boton_si_no::enganchar() {
    // El refresco de la ventana que lo aloja; se vuelve a enganchar si cambia de ventana.
    QWidget* v = ventana_de(this);
    if (v == anfitrion_) return;
    // Dropping the old link keeps a former window from refreshing this switch; on the first call
    // refresco_ is empty and nothing happens. A host that is not a Ventana gets no link.
    QObject::disconnect(refresco_);
    anfitrion_ = v;
    if (auto* ventana = qobject_cast<Ventana*>(v))
        refresco_ = conectar(ventana, &Ventana::refrescada, this, [this] { refrescar(); });
}

QCheckBox* boton_si_no::casilla() const {
    // Looked up on each use, so the label can be set or changed after construction.
    return buscar_control<QCheckBox>(ventana_de(this), etiqueta_de(this), "boton_si_no");
}

void boton_si_no::refrescar() {
    const bool valor = casilla()->isChecked();
    elno_->setVisible(!valor);
    elsi_->setVisible(valor);
    // isHidden() tests the knob's own flag; isVisible() would also be false while the window is
    // not on screen.
    verde_ = !elsi_->isHidden();
    fondo_->poner_dibujo(verde_ ? "fondo-verde-boton-sino.bmp" : "fondo-gris-boton-sino.bmp");
}

void boton_si_no::pulsar() {
    QCheckBox* c = casilla();
    // A second click during a slide negates the box again, but the knob keeps its direction. From
    // false, two quick clicks leave the box false: elno_ finishes its run, is hidden, and
    // refrescar() shows it again at rest.
    Timer1_->start(10);
    // La casilla cambia ya; el interruptor sigue mostrando el valor viejo hasta que la
    // perilla llega al otro lado.
    c->setChecked(!c->isChecked());
    c->update();
}

void boton_si_no::latido() {
    const bool corre_elno = !elno_->isHidden();
    nucleo::LatidoSiNo l = nucleo::latido_si_no(corre_elno, elno_->x(), elsi_->x());
    if (!l.termina) {
        elno_->move(l.x_no, elno_->y());
        elsi_->move(l.x_si, elsi_->y());
        return;
    }
    // Stopped before refrescar(), whose lookup can fail, so that an error there does not leave the
    // timer ticking.
    Timer1_->stop();
    (corre_elno ? elno_ : elsi_)->hide();
    inicializar();
    refrescar();
}

void boton_si_no::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    enganchar();
    proteger([this] { refrescar(); });
}

void boton_si_no::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A mitad de un deslizamiento la perilla sigue su camino; la colocación llega al final.
    if (!Timer1_->isActive()) inicializar();
}

bool boton_si_no::eventFilter(QObject* o, QEvent* e) {
    if (o != Command1_) return QWidget::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->text() == "S" || k->text() == "s" || k->key() == Qt::Key_Return ||
                k->key() == Qt::Key_Enter) {
                proteger([this] { pulsar(); });
                // Consumed, so the button does not handle the same key again; other keys, such as
                // Space, go on to it.
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            Shape1_->setVisible(tiene_palabra(comentario_de(this), "borde"));
            break;
        case QEvent::FocusOut:
            Shape1_->hide();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace veldra::ventanas
