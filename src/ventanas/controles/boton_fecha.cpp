#include "boton_fecha.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QVariant>

#include "nucleo/herramientas/calendario.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

std::string texto_de_fecha(const QDate& fecha) {
    if (!fecha.isValid()) return {};
    tablas::Fecha f{fecha.year(), fecha.month(), fecha.day()};
    // Con el separador de la ejecución ("." desde que se abrió el calendario).
    if (Contexto* c = contexto_si_hay()) return nucleo::texto_fecha(c->sesion.entorno, f);
    return nucleo::texto_fecha(nucleo::Entorno{}, f);
}

void poner_fecha(QWidget* control, const QDate& fecha) {
    if (auto* caja = qobject_cast<QLineEdit*>(control)) {
        caja->setText(QString::fromStdString(texto_de_fecha(fecha)));
    } else if (auto* f = qobject_cast<QDateEdit*>(control)) {
        // Un QDateEdit siempre tiene una fecha: la nula se muestra como su fecha mínima
        // con un texto especial en blanco.
        if (fecha.isValid()) {
            f->setDate(fecha);
        } else {
            if (f->specialValueText().isEmpty()) f->setSpecialValueText(" ");
            f->setDate(f->minimumDate());
        }
    } else {
        control->setProperty("valor", fecha);
    }
}

boton_fecha::boton_fecha(QWidget* padre)
    : boton_dibujo(padre, "boton_fecha", "calendario50x50a.bmp", QSize(30, 30),
                   "Permite seleccionar una fecha en el Calendario") {
    poner_etiqueta(this, "campo de la forma");
}

void boton_fecha::pulsar() {
    // El control se busca antes de abrir el calendario: con un nombre equivocado no se
    // le pide al usuario una fecha que no va a ninguna parte.
    QWidget* destino = buscar_control(ventana_de(this), etiqueta_de(this), "boton_fecha");
    QDate fecha;
    emit contexto().puertas.calendario(&fecha);
    poner_fecha(destino, fecha);
    destino->setFocus();
}

}  // namespace veldra::ventanas
