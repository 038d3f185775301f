#pragma once

// El catálogo digital como PDF, sin impresora ni ventana: el de "Guardar PDF" de la vista
// previa y el de la línea de órdenes (generar --catalogo).

#include <QString>

#include "rep_catalogo.h"

namespace veldra::ventanas {

// Escribe el catálogo en `ruta`, página carta. El archivo aparece entero o no aparece: se
// escribe al lado y solo al terminar ocupa su sitio. Lanza Error si no se puede escribir.
// Devuelve el número de páginas.
int guardar_catalogo_pdf(rep_catalogo& catalogo, const QString& ruta);

}  // namespace veldra::ventanas
