#pragma once

// Como root todo archivo se puede escribir y un permiso quitado no detiene nada: las
// comprobaciones de permisos corren en un proceso hijo que, si es root, pasa a ser nobody
// (uid y gid 65534 en Debian) antes de hacer nada. Así la prueba corre igual en la
// integración continua (root) que en la máquina de quien programa.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace veldra::pruebas {

inline constexpr uid_t uid_nadie = 65534;
inline constexpr gid_t gid_nadie = 65534;

// Corre `accion` en un hijo sin privilegios y devuelve el texto que devuelve. Lo que impida
// tener ese texto (no se pudo dejar de ser root, `accion` lanzó, el hijo murió) también
// vuelve como texto, empezando por "hijo: ", para que la prueba lo enseñe al fallar.
inline std::string sin_privilegios(const std::function<std::string()>& accion) {
    int tubo[2];
    if (::pipe(tubo) != 0) return "hijo: sin tubo";
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return "hijo: fork falló";
    }
    if (pid == 0) {
        ::close(tubo[0]);
        std::string r;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_nadie) != 0 ||
                                 ::setuid(uid_nadie) != 0)) {
            r = "hijo: no pudo dejar de ser root";
        } else {
            try {
                r = accion();
            } catch (const std::exception& e) {
                r = std::string("hijo: lanzó ") + e.what();
            } catch (...) {
                r = "hijo: lanzó algo que no es una excepción";
            }
        }
        const bool escrito = ::write(tubo[1], r.data(), r.size()) == ssize_t(r.size());
        // _exit: el hijo no corre los finales del padre (los de GoogleTest, el de LSan).
        ::_exit(escrito ? 0 : 3);
    }
    ::close(tubo[1]);
    std::string r;
    char bufer[4096];
    for (ssize_t n; (n = ::read(tubo[0], bufer, sizeof bufer)) > 0;)
        r.append(bufer, size_t(n));
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return "hijo: terminó mal (estado " + std::to_string(estado) + ") tras «" + r + "»";
    return r;
}

}  // namespace veldra::pruebas
