/*
 * Replaces the running process with the windows executable: it reads its own path from /proc,
 * derives the other path from it and calls execv, which returns only on failure.
 */
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "principal.h"
#include "tablas/error.h"

namespace veldra::app {

namespace fs = std::filesystem;

std::string ruta_programa_ventanas(const std::string& exe) {
    // Two parents drop the name and its folder: /usr/bin/pedidos-veldra gives
    // /usr/libexec/pedidos-veldra/pedidos-veldra-ventanas.
    return (fs::path(exe).parent_path().parent_path() /
            "libexec/pedidos-veldra/pedidos-veldra-ventanas")
        .string();
}

int pasar_a_ventanas(char** argv, std::ostream& errores) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        errores << "No se puede saber dónde está instalado el programa: " << texto_error_sistema(ec)
                << ".\n";
        return 1;
    }
    const std::string ventanas = ruta_programa_ventanas(exe.string());
    ::execv(ventanas.c_str(), argv);
    // Copied at once, because writing to the stream may change errno.
    const int causa = errno;
    errores << "No se puede abrir el programa de escritorio " << ventanas << ": "
            << texto_error_sistema(causa) << ". Reinstale el programa.\n";
    return 1;
}

}  // namespace veldra::app
