#include "boton_fecha.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QVariant>

#include "ventanas/base/contexto.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

void poner_fecha(QWidget* control, const QDate& fecha) {
    if (auto* caja = qobject_cast<QLineEdit*>(control)) {
        caja->setText(fecha.isValid() ? fecha.toString("dd/MM/yyyy") : QString());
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
