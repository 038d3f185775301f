/*
 * Splits the words of a one-file command into the file and a yes/no option, and anchors relative
 * paths to the current directory.
 */
#include "argumentos.h"

#include <filesystem>

namespace veldra::app {

std::optional<ArchivoYOpcion> archivo_y_opcion(const std::vector<std::string>& args,
                                               const std::string& opcion, const std::string& que,
                                               const std::string& uso, std::ostream& err) {
    ArchivoYOpcion r;
    for (const auto& a : args) {
        // Compared before the dash test, so the accepted option is never reported as unknown.
        if (a == opcion) {
            r.opcion = true;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            err << "Opción desconocida: " << a << "\n" << uso;
            return std::nullopt;
        } else if (r.archivo.empty()) {
            // A lone "-" arrives here as a file name. An empty word leaves the slot free for the
            // next one.
            r.archivo = a;
        } else {
            err << "Sobra el argumento: " << a << "\n" << uso;
            return std::nullopt;
        }
    }
    if (r.archivo.empty()) {
        err << "Falta el archivo de " << que << ".\n" << uso;
        return std::nullopt;
    }
    return r;
}

std::string ruta_desde_aqui(const std::string& ruta) {
    if (ruta.empty() || ruta[0] == '/') return ruta;
    std::error_code ec;
    auto aqui = std::filesystem::current_path(ec);
    if (ec)
        return ruta;  // sin carpeta actual (borrada): como llegó, y el error lo dirá quien la use
    // Works on the text alone: from /a/b, "../c" gives /a/c.
    return (aqui / ruta).lexically_normal().string();
}

}  // namespace veldra::app
