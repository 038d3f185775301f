/*
 * Blinks two overlaid bulb pictures and opens a message on a click. The blink state lives in
 * parpadeo_: timer beats and pointer events change it, and aplicar() then carries it to the
 * pictures and the timer interval. A click runs al_pulsar_ if one was set; otherwise pulsar()
 * packs the texts and options with cadena() and hands them to f_mmm.
 */
#include "boton_duda.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>

#include "dibujo.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/mensajes/mensajes.h"

namespace veldra::ventanas {

boton_duda::boton_duda(QWidget* padre) : QWidget(padre) {
    setObjectName("boton_duda");
    poner_comentario(this, "Escribe el mensaje pertinente");
    poner_etiqueta(this, "Información");
    resize(32, 32);
    // Las dos bombillas una sobre otra y el botón encima de ambas.
    duda1_ = new Dibujo(this, "duda1", "bombilla-03.bmp");
    duda2_ = new Dibujo(this, "duda2", "bombilla-03-n.bmp");
    duda_ = boton_transparente(this, "duda");
    // Qt muestra siempre las sugerencias: no hace falta encenderlas en la ventana.
    duda_->setToolTip("Click para Información...");
    duda_->installEventFilter(this);
    setFocusProxy(duda_);
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    disponer();
    // This must come before start(), which takes no argument here and so runs with the interval
    // that aplicar() has just set.
    aplicar();
    Timer1_->start();

    conectar(Timer1_, &QTimer::timeout, this, [this] { latido(); });
    conectar(duda_, &QPushButton::clicked, this, [this] {
        if (al_pulsar_)
            al_pulsar_();
        else
            pulsar();
    });
}

void boton_duda::poner_mensaje(const QString& texto) {
    mensaje_ = texto;
    // An empty text clears mensaje_ but leaves the comment alone, so a comment erased by an
    // earlier call does not come back.
    if (!mensaje_.isEmpty()) poner_comentario(this, QString());
}

QString boton_duda::cadena() const {
    nucleo::DatosDuda d;
    d.comentario = comentario_de(this).toStdString();
    d.mensaje = mensaje_.toStdString();
    d.titulo = etiqueta_de(this).toStdString();
    d.audio_barra = statusTip().toStdString();
    d.audio = audio_.toStdString();
    d.izquierda = izquierda_;
    d.tama_letra = tama_letra_;
    return QString::fromStdString(nucleo::cadena_duda(d));
}

void boton_duda::pulsar() {
    // If the window is destroyed while f_mmm runs, the QPointer becomes null and the result is
    // dropped instead of being written to a dead object.
    QPointer<QWidget> ventana = ventana_de(this);
    const bool resultado = f_mmm(cadena());
    if (ventana) ventana->setProperty("mensaje", resultado);
}

void boton_duda::latido() {
    parpadeo_.latido();
    aplicar();
}

void boton_duda::aplicar() {
    // Both visibilities derive from the same flag, so exactly one bulb is switched on after each
    // call.
    duda2_->setVisible(parpadeo_.duda2_visible());
    duda1_->setVisible(!parpadeo_.duda2_visible());
    // Cambiar el intervalo vuelve a contar desde ahora: el próximo latido llega a su tiempo.
    Timer1_->setInterval(parpadeo_.intervalo());
}

void boton_duda::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    disponer();
}

void boton_duda::disponer() {
    duda1_->setGeometry(rect());
    duda2_->setGeometry(rect());
    duda_->setGeometry(rect());
    duda_->raise();
}

bool boton_duda::eventFilter(QObject* o, QEvent* e) {
    if (o == duda_ && e->type() == QEvent::Enter) {
        parpadeo_.entra();
        aplicar();
    } else if (o == duda_ && e->type() == QEvent::Leave) {
        parpadeo_.sale();
        aplicar();
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace veldra::ventanas
