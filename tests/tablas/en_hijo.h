#pragma once

// Lo que una prueba no puede hacerle a su propio proceso (limitar el tamaño de sus archivos,
// dejar de ser root, ponerse una alarma contra un cuelgue) lo hace en un hijo: `f` corre en
// él y el texto que devuelve vuelve por una tubería.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace veldra::pruebas {

struct Hijo {
    bool bien = false;  // salió con 0 tras devolver su texto
    int senal = 0;      // la que lo mató, si lo mató una
    int estado = 0;     // el de waitpid
    std::string texto;  // lo que devolvió `f` (o "hijo: lanzó ..." si lanzó)
};

// Con `alarma` (segundos), un hijo que se cuelgue muere por SIGALRM en vez de colgar la
// prueba. _exit: el hijo no corre los finales del padre (los de GoogleTest, el de LSan).
inline Hijo en_hijo(const std::function<std::string()>& f, unsigned alarma = 0) {
    Hijo h;
    int tubo[2];
    if (::pipe(tubo) != 0) {
        h.texto = "hijo: sin tubo";
        return h;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        h.texto = "hijo: fork falló";
        return h;
    }
    if (pid == 0) {
        ::close(tubo[0]);
        if (alarma) ::alarm(alarma);
        std::string r;
        try {
            r = f();
        } catch (const std::exception& e) {
            r = std::string("hijo: lanzó ") + e.what();
        } catch (...) {
            r = "hijo: lanzó algo que no es una excepción";
        }
        for (size_t i = 0; i < r.size();) {
            ssize_t n = ::write(tubo[1], r.data() + i, r.size() - i);
            if (n <= 0) ::_exit(3);
            i += size_t(n);
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    char bufer[4096];
    for (ssize_t n; (n = ::read(tubo[0], bufer, sizeof bufer)) > 0;)
        h.texto.append(bufer, size_t(n));
    ::close(tubo[0]);
    ::waitpid(pid, &h.estado, 0);
    h.bien = WIFEXITED(h.estado) && WEXITSTATUS(h.estado) == 0;
    h.senal = WIFSIGNALED(h.estado) ? WTERMSIG(h.estado) : 0;
    return h;
}

}  // namespace veldra::pruebas
