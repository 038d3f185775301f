/*
 * Turns an optional folder path into a ready Sesion, and turns an exception that reached the top
 * into a message for the user. abrir_sesion picks and creates the folder, measures write access
 * once, builds the session and then runs inicio. That one measurement decides whether a writing
 * order is refused, how inicio treats the tables and whether interrupted orders are undone. The
 * two folder functions supply the defaults, one from the environment and one from the place of the
 * executable.
 */
#include "nucleo/sesion/arranque.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>

#include "nucleo/pedido/diario_pedido.h"
#include "nucleo/sesion/inicio.h"
#include "nucleo/sesion/tablas_trabajo_viejas.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

std::string carpeta_aplicacion_por_omision() {
    // A variable set to empty counts as unset. With neither XDG_DATA_HOME nor HOME the path hangs
    // from ".", the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return (fs::path(x) / "pedidos-veldra").string();
    const char* h = std::getenv("HOME");
    return (fs::path(h && *h ? h : ".") / ".local/share/pedidos-veldra").string();
}

std::vector<std::string> carpetas_instaladas() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // bin/pedidos-veldra o libexec/pedidos-veldra/pedidos-veldra-ventanas bajo el prefijo.
    fs::path prefijo = exe.parent_path().parent_path();
    // /usr/libexec/pedidos-veldra/pedidos-veldra-ventanas first gives /usr/libexec and needs one
    // more step up to /usr; /usr/bin/pedidos-veldra gives /usr at once.
    if (exe.parent_path().filename() == "pedidos-veldra" && prefijo.filename() == "libexec")
        prefijo = prefijo.parent_path();
    return {(prefijo / "share/pedidos-veldra").string()};
}

std::unique_ptr<Sesion> abrir_sesion(Interfaz& interfaz, const std::string& pedida, Acceso acceso) {
    std::string carpeta = pedida.empty() ? carpeta_aplicacion_por_omision() : pedida;
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec || !fs::is_directory(carpeta, ec))
        throw Error(CodigoError::acceso_denegado,
                    "No se puede crear la carpeta de la aplicación " + carpeta + ".");
    fs::path absoluta = fs::absolute(carpeta, ec);
    if (ec)
        throw Error(CodigoError::acceso_denegado, "No se puede usar la carpeta de la aplicación " +
                                                      carpeta + ": " + texto_error_sistema(ec) +
                                                      ".");
    // Con los permisos efectivos: root escribe en la carpeta de otro usuario, pero no en un
    // sistema de archivos montado de solo lectura.
    bool escribible = ::faccessat(AT_FDCWD, carpeta.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    // Copied at once because later calls may change errno; it means something only when escribible
    // is false.
    int causa = errno;
    if (!escribible && acceso == Acceso::escritura)
        throw Error(causa == EROFS ? CodigoError::solo_lectura : CodigoError::acceso_denegado,
                    "No se puede escribir en la carpeta de la aplicación " + carpeta + ": " +
                        texto_error_sistema(causa) + ".");
    auto s = std::make_unique<Sesion>(interfaz, absoluta.string(), carpetas_instaladas());
    // Must be set before inicio, which reads it to decide whether it may take the folder for
    // itself and rebuild fiscal.
    s->carpeta_solo_lectura = !escribible;
    inicio(*s);
    // Un pedido que dejó a medias un proceso muerto se anula antes de cualquier otra cosa
    // (en una carpeta de solo lectura no hay nada que anular: nadie pudo escribir en ella).
    if (escribible) {
        recuperar_pedidos_interrumpidos(*s);
        borrar_tablas_trabajo_viejas(s->g.c_carpeta, s->ahora().fecha);
    }
    return s;
}

std::string mensaje_de_excepcion(const std::exception& e) {
    if (dynamic_cast<const Error*>(&e)) return e.what();
    // filesystem_error derives from system_error, so it has to be tested first or its paths would
    // be lost from the message.
    if (auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) {
        std::string rutas = f->path1().string();
        if (!f->path2().empty()) rutas += " y " + f->path2().string();
        return (rutas.empty() ? std::string("Error del sistema de archivos")
                              : "Error del sistema de archivos con " + rutas) +
               ": " + texto_error_sistema(f->code()) + ".";
    }
    if (auto* x = dynamic_cast<const std::system_error*>(&e))
        return "Error del sistema: " + texto_error_sistema(x->code()) + ".";
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "No queda memoria para terminar la orden.";
    return std::string("Error interno del programa: ") + e.what();
}

}  // namespace veldra::nucleo
