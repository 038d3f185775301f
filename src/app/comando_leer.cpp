/*
 * Runs the sheet-reading model without a window: gives it the file, then prints what the model
 * would show and derives the exit code from its state.
 */
#include "comando_leer.h"

#include "arranque_cli.h"
#include "nucleo/pedido/lectura_hoja_modelo.h"
#include "tablas/error.h"

namespace veldra::app {

namespace {

const char* const uso = "Uso: pedidos-veldra leer HOJA\n";

}  // namespace

int comando_leer(const std::vector<std::string>& args, const std::string& carpeta,
                 std::ostream& out, std::ostream& err) {
    // A lone "-" passes as a sheet name, since only longer words starting with a dash count as
    // options.
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
        err << (args.empty()      ? "Falta la hoja.\n"
                : args.size() > 1 ? "Sobra el argumento: " + args[1] + "\n"
                                  : "Opción desconocida: " + args[0] + "\n")
            << uso;
        return 2;
    }
    // Los avisos salen por stderr a medida que la lectura los da.
    InterfazConsola interfaz(err);
    try {
        auto s = nucleo::abrir_sesion(interfaz, carpeta);
        nucleo::ModeloLecturaHoja m(*s);
        // The model's message, counts and visibility flags are queried after this call, as they
        // describe the file just given.
        m.cambiar_archivo(args[0]);
        if (!m.causa().empty()) err << m.causa() << "\n";
        if (m.informacion_visible()) {
            // Las cifras con std::to_string: un flujo con configuración regional española
            // escribiría 1.000.
            out << "Columnas: " << std::to_string(m.columnas()) << "\n"
                << "Registros: " << std::to_string(m.registros()) << "\n"
                << "Productos con Pedidos: " << std::to_string(m.productos()) << "\n"
                << "Tabla: " << m.tabla() << "\n";
        }
        // The exit code follows the create button, not causa, so a message alone does not mean
        // failure.
        return m.boton_crear_visible() ? 0 : 1;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
