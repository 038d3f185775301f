/*
 * Tells whether the configured path leads to a regular file, turning any exception on the way into
 * false.
 */
#include "nucleo/sesion/conexion_sistema.h"

#include <filesystem>
#include <system_error>

#include "nucleo/comun/texto.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

bool sistema_conectado(const Sesion& s) {
    try {
        const std::string archifis(recortar(s.g.c_archifis));
        if (archifis.empty()) return false;
        const auto ruta =
            tablas::resolver_ruta(s.en_trabajo(tablas::normalizar_separadores(archifis)));
        if (!ruta) return false;
        // With an error code the query returns false on failure instead of throwing.
        std::error_code e;
        return std::filesystem::is_regular_file(*ruta, e);
    } catch (...) {
        return false;
    }
}

}  // namespace veldra::nucleo
