/*
 * Walks a folder once and deletes the work tables left from earlier days. Each candidate passes
 * the name test, is opened and locked, and only then has its date checked; failing at any step
 * skips that file and the walk goes on.
 */
#include "nucleo/sesion/tablas_trabajo_viejas.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "tablas/archivo_disco.h"
#include "tablas/bloqueos.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

namespace {

bool es_tabla_trabajo(const std::string& nombre) {
    const std::string prefijo = "tabla", sufijo = ".dbf";
    // At least one digit is required: "tabla.dbf" has exactly 9 characters and is refused,
    // "tabla7.dbf" has 10 and goes on.
    if (nombre.size() <= prefijo.size() + sufijo.size()) return false;
    if (nombre.compare(0, prefijo.size(), prefijo) != 0) return false;
    if (nombre.compare(nombre.size() - sufijo.size(), sufijo.size(), sufijo) != 0) return false;
    for (size_t i = prefijo.size(); i < nombre.size() - sufijo.size(); ++i)
        if (nombre[i] < '0' || nombre[i] > '9') return false;
    return true;
}

// El día (hora local) de la última modificación del archivo abierto.
tablas::Fecha dia_modificacion(const struct stat& st) {
    std::tm t{};
    std::time_t segundos = st.st_mtim.tv_sec;
    ::localtime_r(&segundos, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

}  // namespace

size_t borrar_tablas_trabajo_viejas(const std::string& carpeta, const tablas::Fecha& hoy) {
    size_t borradas = 0;
    std::error_code ec;
    // An error opening or advancing the listing ends the loop, and the count so far is returned.
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::string nombre = it->path().filename().string();
        if (!es_tabla_trabajo(nombre)) continue;
        std::string ruta = it->path().string();
        std::unique_ptr<tablas::ArchivoDisco> a;
        try {
            a = std::make_unique<tablas::ArchivoDisco>(
                ruta, tablas::ArchivoDisco::Modo::lectura_escritura);
        } catch (const Error&) {
            continue;
        }
        // Quien la usa tiene tomado el bloqueo de apertura; con él tomado aquí, nadie más
        // puede estar usándola mientras se borra.
        if (!a->bloquear(tablas::byte_apertura, 1, true, std::chrono::milliseconds(0))) continue;
        struct stat st {};
        if (::lstat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Whole days are compared, so a file from 23:59 yesterday can go while one from 00:01
        // today stays.
        if (!(dia_modificacion(st) < hoy)) continue;
        // The lock is still held here, because a lives until the end of the iteration.
        if (::unlink(ruta.c_str()) == 0) ++borradas;
    }
    return borradas;
}

}  // namespace veldra::nucleo
