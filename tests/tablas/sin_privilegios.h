#pragma once

// Como root todo archivo se puede escribir y un permiso quitado no detiene nada: las
// comprobaciones de permisos corren en un proceso hijo que, si es root, pasa a ser nobody
// (uid y gid 65534 en Debian) antes de hacer nada. Así la prueba corre igual en la
// integración continua (root) que en la máquina de quien programa.

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "en_hijo.h"

namespace veldra::pruebas {

inline constexpr uid_t uid_nadie = 65534;
inline constexpr gid_t gid_nadie = 65534;

// Corre `accion` en un hijo sin privilegios y devuelve el texto que devuelve. Lo que impida
// tener ese texto (no se pudo dejar de ser root, `accion` lanzó, el hijo murió) también
// vuelve como texto, empezando por "hijo: ", para que la prueba lo enseñe al fallar.
inline std::string sin_privilegios(const std::function<std::string()>& accion) {
    Hijo h = en_hijo([&]() -> std::string {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(gid_nadie) != 0 || ::setuid(uid_nadie) != 0))
            return "hijo: no pudo dejar de ser root";
        return accion();
    });
    if (!h.bien)
        return "hijo: terminó mal (estado " + std::to_string(h.estado) + ") tras «" + h.texto + "»";
    return h.texto;
}

}  // namespace veldra::pruebas
