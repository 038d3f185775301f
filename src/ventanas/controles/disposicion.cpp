/*
 * Runs each labelled direct child's rectangle through nucleo::disponer, using the container's
 * current size, and applies the result.
 */
#include "disposicion.h"

#include <QWidget>

#include "nucleo/controles/disposicion.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

void disponer_hijos(QWidget* contenedor, int ancho_minimo) {
    if (!contenedor) return;
    const auto hijos = contenedor->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* h : hijos) {
        // Las ventanas hijas (un diálogo abierto desde aquí) no son controles del contenedor.
        if (h->isWindow()) continue;
        const QString etiqueta = etiqueta_de(h);
        if (etiqueta.isEmpty()) continue;
        // The current geometry is the input, so each call starts from where the previous one left
        // the child. Children with an empty label never get here and keep their place.
        const QRect g = h->geometry();
        const nucleo::Rectangulo r =
            nucleo::disponer({g.x(), g.y(), g.width(), g.height()}, etiqueta.toStdString(),
                             contenedor->width(), contenedor->height(), ancho_minimo);
        const QRect nuevo(r.izquierda, r.arriba, r.ancho, r.alto);
        if (nuevo != g) h->setGeometry(nuevo);
    }
}

}  // namespace veldra::ventanas
