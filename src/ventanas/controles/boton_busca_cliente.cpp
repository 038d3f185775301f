/*
 * Runs a customer search on click and writes the result into another control of the same window.
 * The search itself is reached through a signal of the shared context, so this button knows only
 * the query string and the target's name.
 */
#include "boton_busca_cliente.h"

#include <QLineEdit>
#include <QVariant>

#include "nucleo/controles/botones_reglas.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

boton_busca_cliente::boton_busca_cliente(QWidget* padre) : QWidget(padre) {
    setObjectName("boton_busca_cliente");
    poner_etiqueta(this, "cedula1");
    resize(140, 34);
    Command1_ = new QPushButton("Buscar Cliente", this);
    Command1_->setObjectName("Command1");
    // Keeps Enter in a dialog from pressing this button just because it has focus.
    Command1_->setAutoDefault(false);
    Command1_->setIcon(QIcon(imagen("lupa-x25.bmp", QSize(25, 25))));
    Command1_->setIconSize(QSize(20, 20));
    Command1_->setGeometry(rect());
    setFocusProxy(Command1_);
    conectar(Command1_, &QPushButton::clicked, this, [this] { pulsar(); });
}

void boton_busca_cliente::pulsar() {
    Contexto& c = contexto();
    c.sesion.areas.seleccionar("clientes");
    // Resolved before the search opens, so a wrong name fails before the user chooses anything.
    QWidget* destino = buscar_control(ventana_de(this), etiqueta_de(this), "boton_busca_cliente");
    QString valor;
    // The answer comes back through a pointer to a local, so the receiver must fill it before emit
    // returns; a queued connection would write too late.
    emit c.puertas.busqueda3(QString::fromStdString(nucleo::cadena_busca_cliente()), &valor);
    if (auto* caja = qobject_cast<QLineEdit*>(destino))
        caja->setText(valor);
    else
        destino->setProperty("valor", valor);
}

void boton_busca_cliente::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Command1_->setGeometry(rect());
}

}  // namespace veldra::ventanas
