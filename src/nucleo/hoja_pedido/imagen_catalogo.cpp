#include "nucleo/hoja_pedido/imagen_catalogo.h"

#include <filesystem>

#include "nucleo/comun/texto.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace {
constexpr const char* reserva = "IMAGEN/imagen-no-disponible.jpg";

// La carpeta de imágenes de los ajustes: con su separador final; relativa (o ninguna), la de
// trabajo.
std::string carpeta_imagenes(const Sesion& s) {
    std::string carpeta(recortar(s.g.c_cimagen));
    if (!carpeta.empty() && carpeta.back() != '/' && carpeta.back() != '\\') carpeta += '/';
    return carpeta;
}

// Las extensiones de c_img_compa, sin blancos, en su orden.
template <class F>
void cada_extension(const Sesion& s, F&& f) {
    std::string_view lista = s.g.c_img_compa;
    size_t i = 0;
    while (i <= lista.size()) {
        size_t fin = lista.find(',', i);
        if (fin == std::string_view::npos) fin = lista.size();
        std::string_view extension = recortar(lista.substr(i, fin - i));
        i = fin + 1;
        if (!extension.empty()) f(extension);
    }
}

std::string minusculas(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return t;
}
}  // namespace

std::string imagen_no_disponible(const Sesion& s) {
    std::string instalada = s.recurso(reserva);
    return instalada.empty() ? unir_ruta(s.g.c_carpeta, reserva) : instalada;
}

std::string f_img_compa(const Sesion& s, std::string_view nombre_imagen) {
    std::string nombre(recortar(nombre_imagen));
    std::string resultado = imagen_no_disponible(s);
    // Un nombre vacío daría "carpeta/.jpg", que no es la imagen de ningún producto.
    if (nombre.empty()) return resultado;
    // Los ajustes guardan la carpeta con su separador final; uno escrito a mano puede no
    // tenerlo. Una carpeta relativa (o ninguna) es la de trabajo.
    const std::string raiz = s.en_trabajo(carpeta_imagenes(s) + nombre);
    cada_extension(s, [&](std::string_view extension) {
        auto ruta = tablas::resolver_ruta(raiz + "." + std::string(extension));
        std::error_code ec;
        if (ruta && std::filesystem::is_regular_file(*ruta, ec))
            resultado = *ruta;  // sin parar: una extensión posterior gana
    });
    return resultado;
}

CarpetaImagenes::CarpetaImagenes(const Sesion& s) {
    std::string carpeta = s.en_trabajo(carpeta_imagenes(s));
    if (carpeta.empty()) carpeta = ".";
    auto resuelta = tablas::resolver_ruta(carpeta);
    std::error_code ec;
    if (!resuelta || !std::filesystem::is_directory(*resuelta, ec)) return;
    carpeta_ = *resuelta;
    if (carpeta_.back() != '/') carpeta_ += '/';
    // En el orden en que las da la carpeta, como las recorre resolver_ruta: sin distinguir
    // mayúsculas vale la primera.
    for (const auto& e : std::filesystem::directory_iterator(carpeta_, ec)) {
        std::error_code ec_tipo;
        Entrada entrada{e.path().filename().string(), e.is_regular_file(ec_tipo)};
        sin_mayusculas_.emplace(minusculas(entrada.nombre), entrada);
        exactos_.emplace(entrada.nombre, std::move(entrada));
    }
}

std::optional<std::string> CarpetaImagenes::archivo(const std::string& nombre) const {
    auto e = exactos_.find(nombre);
    if (e == exactos_.end()) {
        e = sin_mayusculas_.find(minusculas(nombre));
        if (e == sin_mayusculas_.end()) return std::nullopt;
    }
    if (!e->second.normal) return std::nullopt;
    return carpeta_ + e->second.nombre;
}

std::string f_img_compa(const Sesion& s, std::string_view nombre_imagen,
                        const CarpetaImagenes& carpeta) {
    std::string nombre(recortar(nombre_imagen));
    // Un nombre con carpetas no está en la carpeta leída: se busca como siempre.
    if (nombre.find('/') != std::string::npos || nombre.find('\\') != std::string::npos)
        return f_img_compa(s, nombre);
    std::string resultado = imagen_no_disponible(s);
    if (nombre.empty()) return resultado;
    cada_extension(s, [&](std::string_view extension) {
        if (auto ruta = carpeta.archivo(nombre + "." + std::string(extension))) resultado = *ruta;
    });
    return resultado;
}

}  // namespace veldra::nucleo
