#include "nucleo/hoja_pedido/imagen_catalogo.h"

#include <filesystem>

#include "nucleo/comun/texto.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace {
constexpr const char* reserva = "IMAGEN/imagen-no-disponible.jpg";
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
    std::string carpeta(recortar(s.g.c_cimagen));
    // Los ajustes guardan la carpeta con su separador final; uno escrito a mano puede no
    // tenerlo. Una carpeta relativa (o ninguna) es la de trabajo.
    if (!carpeta.empty() && carpeta.back() != '/' && carpeta.back() != '\\') carpeta += '/';
    const std::string raiz = s.en_trabajo(carpeta + nombre);
    std::string_view lista = s.g.c_img_compa;
    size_t i = 0;
    while (i <= lista.size()) {
        size_t fin = lista.find(',', i);
        if (fin == std::string_view::npos) fin = lista.size();
        std::string_view extension = recortar(lista.substr(i, fin - i));
        i = fin + 1;
        if (extension.empty()) continue;
        auto ruta = tablas::resolver_ruta(raiz + "." + std::string(extension));
        std::error_code ec;
        if (ruta && std::filesystem::is_regular_file(*ruta, ec))
            resultado = *ruta;  // sin parar: una extensión posterior gana
    }
    return resultado;
}

}  // namespace veldra::nucleo
