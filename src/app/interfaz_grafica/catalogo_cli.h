#pragma once

// El catálogo digital de la orden "generar --catalogo": el mismo dibujo de la vista previa,
// a un PDF, sin impresora ni ventana.

#include <string>

#include "nucleo/sesion/sesion.h"

namespace veldra::app {

// Escribe como PDF el catálogo de la tabla de trabajo salida01 que dejó la generación, con
// los números a la manera del catálogo impreso (coma decimal). Crea la aplicación gráfica
// solo para dibujar, sin pantalla si no hay ninguna. Devuelve las páginas; lanza Error si no
// pudo escribirlo.
int escribir_catalogo_pdf(int argc, char** argv, nucleo::Sesion& s, const std::string& ruta);

}  // namespace veldra::app
