#pragma once

// Las imágenes de los productos de la demostración, dibujadas por el programa: un paquete
// del color de su grupo con el código del producto escrito debajo, para reconocer a simple
// vista si el catálogo muestra la imagen que toca.

#include "demo/datos_demo_catalogo.h"
#include "demo/imagen_png.h"

namespace veldra::nucleo::demo {

inline constexpr int lado_imagen = 200;  // píxeles

ImagenRgb imagen_producto(const ProductoDemo& p);

}  // namespace veldra::nucleo::demo
