#pragma once

// La imagen de cada producto en el catálogo digital: un archivo de la carpeta de imágenes
// de los ajustes (c_cimagen) con una de las extensiones de c_img_compa, o la imagen de
// reserva cuando el producto no tiene ninguna.

#include <string>
#include <string_view>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// IMAGEN/imagen-no-disponible.jpg: la instalada (en la carpeta de la aplicación o entre los
// recursos instalados) o, si no está en ninguna, la de la carpeta de la aplicación.
std::string imagen_no_disponible(const Sesion& s);

// La ruta de la imagen de un producto: c_cimagen, el nombre sin blancos alrededor, "." y
// cada extensión de c_img_compa (separadas por comas), en su orden; si existen varias gana
// la última de la lista. Los archivos se buscan sin distinguir mayúsculas, como en la carpeta
// compartida de Windows. Sin ninguna, la imagen de reserva.
std::string f_img_compa(const Sesion& s, std::string_view nombre_imagen);

}  // namespace veldra::nucleo
