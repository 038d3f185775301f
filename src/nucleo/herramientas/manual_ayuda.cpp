/*
 * Chooses the manual page for a window and extracts from a web address the host and port needed to
 * test the connection. pagina_manual settles the base, the anchor and whether the page is local;
 * direccion() joins them. anfitrion_de works separately on an address and answers with an empty
 * name and port 0 when it cannot use it.
 */
#include "nucleo/herramientas/manual_ayuda.h"

#include <cctype>

#include "nucleo/herramientas/negadas_modulos.h"

namespace veldra::nucleo {

namespace {

// The prefix must already be lowercase, since only the characters of s are converted.
bool empieza_sin_mayusculas(const std::string& s, const std::string& prefijo) {
    if (s.size() < prefijo.size()) return false;
    for (size_t i = 0; i < prefijo.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefijo[i]) return false;
    return true;
}

bool es_web(const std::string& d) {
    return empieza_sin_mayusculas(d, "http://") || empieza_sin_mayusculas(d, "https://");
}

}  // namespace

std::string titulo_ventana_manual(const std::string& descripcion) {
    return descripcion.empty() ? titulo_manual : titulo_manual + " - " + descripcion;
}

std::string PaginaManual::direccion() const {
    return ancla.empty() ? base : base + "#" + ancla;
}

PaginaManual pagina_manual(const std::string& web_manual, const std::string& manual_local,
                           const std::string& ventana) {
    PaginaManual p;
    p.ancla = minusculas_ventana(ventana);
    if (web_manual.empty()) {
        p.base = manual_local;
        p.local = true;
    } else {
        p.base = web_manual;
        p.local = !es_web(web_manual);
    }
    return p;
}

Anfitrion anfitrion_de(const std::string& direccion) {
    Anfitrion a;
    size_t inicio;
    if (empieza_sin_mayusculas(direccion, "https://")) {
        a.puerto = 443;
        inicio = 8;
    } else if (empieza_sin_mayusculas(direccion, "http://")) {
        a.puerto = 80;
        inicio = 7;
    } else {
        return {};
    }
    size_t fin = direccion.find_first_of("/?#", inicio);
    std::string autoridad = direccion.substr(inicio, fin == std::string::npos ? fin : fin - inicio);
    // Drops any user part; searching from the end keeps an earlier @ inside it from cutting the
    // host short.
    if (size_t arroba = autoridad.rfind('@'); arroba != std::string::npos)
        autoridad = autoridad.substr(arroba + 1);
    // [::1]:8080, o nombre:puerto.
    size_t dos_puntos = std::string::npos;
    // The brackets matter because the address inside has colons of its own: [::1]:8080 gives ::1
    // and port 8080.
    if (!autoridad.empty() && autoridad[0] == '[') {
        size_t cierre = autoridad.find(']');
        if (cierre == std::string::npos) return {};
        a.nombre = autoridad.substr(1, cierre - 1);
        if (cierre + 1 < autoridad.size() && autoridad[cierre + 1] == ':') dos_puntos = cierre + 1;
    } else {
        dos_puntos = autoridad.rfind(':');
        a.nombre = autoridad.substr(0, dos_puntos);
    }
    if (dos_puntos != std::string::npos) {
        const std::string p = autoridad.substr(dos_puntos + 1);
        if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos)
            return {};
        // At most five digits get here, so stoi cannot overflow; 99999 converts and is then
        // rejected by the range.
        a.puerto = std::stoi(p);
        if (a.puerto < 1 || a.puerto > 65535) return {};
    }
    if (a.nombre.empty()) return {};
    return a;
}

}  // namespace veldra::nucleo
