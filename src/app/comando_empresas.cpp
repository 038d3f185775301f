/*
 * Lists the companies as CSV, one line each under a fixed heading. It takes no arguments of its
 * own, so any word left in args returns 2.
 */
#include "comando_empresas.h"

#include "arranque_cli.h"
#include "csv.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"

namespace veldra::app {

int comando_empresas(const std::vector<std::string>& args, const std::string& carpeta,
                     std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "Argumento desconocido: " << args[0] << "\nUso: pedidos-veldra empresas\n";
        return 2;
    }
    InterfazConsola interfaz(err);
    try {
        // The session is asked for with read access, as this command only lists.
        auto s = nucleo::abrir_sesion(interfaz, carpeta, nucleo::Acceso::lectura);
        auto empresas = nucleo::empresas_veldranet(*s);
        // Written after the list has been obtained, so an Error up to that point leaves the output
        // empty.
        escribir_linea_csv(out, {"POSICION", "EMPRESA", "CARPETA"});
        for (const auto& e : empresas)
            escribir_linea_csv(out, {std::to_string(e.posicion), e.empresa, e.carpeta});
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
