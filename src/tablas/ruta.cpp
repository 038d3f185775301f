/*
 * Finds existing files whose names may differ from the requested path in letter case or use
 * backslashes. It tries the path as given, then walks it segment by segment, listing a directory
 * only where the exact name is absent. Sibling lookup swaps the extension and goes through the
 * same search.
 */
#include "ruta.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace veldra::tablas {

namespace {
bool existe(const std::string& r) {
    struct stat st {};
    return ::stat(r.c_str(), &st) == 0;
}
char minuscula(char c) {
    // Folds ASCII letters only; accented characters must match byte for byte.
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}
}  // namespace

bool iguales_sin_mayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (minuscula(a[i]) != minuscula(b[i])) return false;
    return true;
}

std::string normalizar_separadores(std::string_view ruta) {
    std::string s(ruta);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

std::optional<std::string> resolver_ruta(std::string_view entrada) {
    std::string ruta = normalizar_separadores(entrada);
    if (ruta.empty()) return std::nullopt;
    if (existe(ruta)) return ruta;

    std::vector<std::string> tramos;
    size_t i = 0;
    // Stays empty or ends in "/", so a segment can be appended directly.
    std::string actual = ruta[0] == '/' ? "/" : "";
    if (ruta[0] == '/') i = 1;
    while (i <= ruta.size()) {
        size_t j = ruta.find('/', i);
        if (j == std::string::npos) j = ruta.size();
        // Skips empty segments, so "a//b" gives "a" and "b".
        if (j > i) tramos.push_back(ruta.substr(i, j - i));
        i = j + 1;
    }
    for (const auto& tramo : tramos) {
        std::string directo = actual + tramo;
        if (tramo == "." || tramo == ".." || existe(directo)) {
            actual = directo + "/";
            continue;
        }
        DIR* d = ::opendir(actual.empty() ? "." : actual.c_str());
        if (!d) return std::nullopt;
        std::optional<std::string> hallado;
        // If several names differ only in case, the first one listed wins, and that order is
        // unspecified.
        while (dirent* e = ::readdir(d)) {
            if (iguales_sin_mayusculas(e->d_name, tramo)) {
                hallado = e->d_name;
                break;
            }
        }
        ::closedir(d);
        if (!hallado) return std::nullopt;
        actual += *hallado + "/";
    }
    actual.pop_back();
    return actual;
}

std::optional<std::string> buscar_hermano(const std::string& ruta, std::string_view extension) {
    size_t barra = ruta.find_last_of('/');
    size_t punto = ruta.find_last_of('.');
    // The dot counts only after the last slash: "dir.v1/tabla" keeps its whole name, while
    // "a/tabla.dbf" loses ".dbf". The extension passed in must bring its own dot.
    std::string base = (punto != std::string::npos && (barra == std::string::npos || punto > barra))
                           ? ruta.substr(0, punto)
                           : ruta;
    return resolver_ruta(base + std::string(extension));
}

}  // namespace veldra::tablas
