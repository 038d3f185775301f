#pragma once

// Los dibujos del programa, hechos por nosotros en recursos/img y metidos en el programa
// bajo ":/img/". Se piden por el nombre de archivo que usa cada control
// ("boton-cerrar-46x56b.bmp"): cuenta el nombre sin extensión, sin distinguir mayúsculas
// y en cualquier subcarpeta, y vale el .svg o el .png que haya con ese nombre.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace veldra::ventanas {

// La ruta del recurso (":/img/.../nombre.svg"); "" si no hay dibujo con ese nombre.
QString ruta_imagen(const QString& nombre);
bool existe_imagen(const QString& nombre);

// El dibujo a ese tamaño (un SVG se dibuja a ese tamaño; un PNG se escala). Sin tamaño,
// el suyo propio. Un nombre sin dibujo es un error de ejecución (veldra::Error).
QPixmap imagen(const QString& nombre, QSize tam = {});

}  // namespace veldra::ventanas
