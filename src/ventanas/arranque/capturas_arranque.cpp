// Las capturas de las pantallas de inicio en varios momentos de su animación. Los
// temporizadores se paran y se disparan a mano, para que cada imagen muestre el paso
// pedido.

#include <QTimer>

#include "ventanas/arranque/entra0.h"
#include "ventanas/arranque/entra1.h"
#include "ventanas/arranque/entra2.h"
#include "ventanas/capturas/capturas.h"

namespace veldra::ventanas {

namespace {

void disparar(QTimer* t, int veces) {
    for (int i = 0; i < veces; ++i)
        QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

}  // namespace

void capturar_arranque(Capturador& c) {
    {
        entra0 v;
        v.Timer1()->stop();
        c.guardar(&v, "entra0_inicio");
        disparar(v.Timer1(), 5);
        c.guardar(&v, "entra0_a_medias");
        disparar(v.Timer1(), 6);
        v.cierre()->stop();
        c.guardar(&v, "entra0_paradas");
    }
    {
        entra1 v;
        v.cambiacolor()->stop();
        disparar(v.cambiacolor(), 1);
        c.guardar(&v, "entra1_negro");
        disparar(v.cambiacolor(), 25);
        c.guardar(&v, "entra1_gris");
        disparar(v.cambiacolor(), 26);
        v.activador()->stop();
        c.guardar(&v, "entra1_blanco");
    }
    {
        entra2 v;
        v.mostrarbox()->stop();
        c.guardar(&v, "entra2_inicio");
        disparar(v.mostrarbox(), 20);
        c.guardar(&v, "entra2_titulos");
        disparar(v.mostrarbox(), 21 + 40);
        c.guardar(&v, "entra2_barra_a_medias");
        disparar(v.mostrarbox(), 40);
        v.desvanecido()->stop();
        c.guardar(&v, "entra2_barra_llena");
    }
}

}  // namespace veldra::ventanas
