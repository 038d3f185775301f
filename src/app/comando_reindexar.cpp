/*
 * Rebuilds the indexes of a company's tables and prints one line per result, with its tag and
 * record counts. Bad arguments return 2 before a session is opened; an Error returns 1.
 */
#include "comando_reindexar.h"

#include "arranque_cli.h"
#include "nucleo/veldranet/reindexar.h"
#include "tablas/error.h"

namespace veldra::app {

int comando_reindexar(const std::vector<std::string>& args, const std::string& carpeta,
                      std::ostream& out, std::ostream& err) {
    std::string empresa;
    for (size_t i = 0; i < args.size(); ++i) {
        // A trailing --empresa has no value and falls through to the error below. Without the
        // option, empresa stays empty and is passed on that way.
        if (args[i] == "--empresa" && i + 1 < args.size()) {
            empresa = args[++i];
            continue;
        }
        err << "Argumento desconocido o sin valor: " << args[i]
            << "\nUso: pedidos-veldra reindexar [--empresa E]\n";
        return 2;
    }
    InterfazConsola interfaz(err);
    try {
        auto s = nucleo::abrir_sesion(interfaz, carpeta);
        for (const auto& r : nucleo::reindexar_empresa(*s, empresa))
            out << "Índice rehecho: " << r.tabla << " (" << r.etiquetas << " etiqueta(s), "
                << r.registros << " registro(s))\n";
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
