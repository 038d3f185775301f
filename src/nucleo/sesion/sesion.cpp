/*
 * Settles where a session's files are: the constructor stores the application folder in
 * g.c_carpeta with a closing '/', and recurso() and en_trabajo() build their paths from it.
 */
#include "nucleo/sesion/sesion.h"

#include <filesystem>

#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

std::string unir_ruta(const std::string& carpeta, const std::string& nombre) {
    if (carpeta.empty()) return nombre;
    if (carpeta.back() == '/') return carpeta + nombre;
    return carpeta + "/" + nombre;
}

Sesion::Sesion(Interfaz& i, std::string carpeta_aplicacion, std::vector<std::string> instaladas)
    : interfaz(i), carpetas_instaladas(std::move(instaladas)) {
    std::string c = tablas::normalizar_separadores(carpeta_aplicacion);
    if (!c.empty() && c.back() != '/') c += '/';
    g.c_carpeta = c;
}

std::string Sesion::recurso(const std::string& nombre) const {
    // The application folder goes first, so its copy of a resource wins over an installed one.
    std::vector<std::string> donde{g.c_carpeta};
    donde.insert(donde.end(), carpetas_instaladas.begin(), carpetas_instaladas.end());
    for (const auto& d : donde) {
        if (auto r = tablas::resolver_ruta(unir_ruta(d, nombre))) return *r;
    }
    return {};
}

std::string Sesion::en_trabajo(const std::string& ruta) const {
    std::string r = tablas::normalizar_separadores(ruta);
    if (!r.empty() && r[0] == '/') return r;
    // One leading "./" is dropped: "./a.dbf" in "/datos/" gives "/datos/a.dbf", not
    // "/datos/./a.dbf".
    if (r.rfind("./", 0) == 0) r.erase(0, 2);
    return unir_ruta(g.c_carpeta, r);
}

}  // namespace veldra::nucleo
