#pragma once

// La imagen de cada producto en el catálogo digital: un archivo de la carpeta de imágenes
// de los ajustes (c_cimagen) con una de las extensiones de c_img_compa, o la imagen de
// reserva cuando el producto no tiene ninguna.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

// La carpeta de imágenes leída una vez, para buscar las de miles de productos sin recorrerla
// por cada extensión que falte (lo que hace la búsqueda sin distinguir mayúsculas).
class CarpetaImagenes {
  public:
    // La carpeta de c_cimagen como la toma f_img_compa. Una que no existe queda vacía.
    explicit CarpetaImagenes(const Sesion& s);
    // La ruta del archivo con ese nombre (primero tal cual, si no sin distinguir mayúsculas,
    // como tablas::resolver_ruta) si es un archivo normal; nullopt si no.
    std::optional<std::string> archivo(const std::string& nombre) const;

  private:
    struct Entrada {
        std::string nombre;
        bool normal = false;
    };
    std::string carpeta_;  // con su '/' final
    std::unordered_map<std::string, Entrada> exactos_, sin_mayusculas_;
};

// Lo mismo que f_img_compa, buscando en la carpeta ya leída.
std::string f_img_compa(const Sesion& s, std::string_view nombre_imagen,
                        const CarpetaImagenes& carpeta);

}  // namespace veldra::nucleo
