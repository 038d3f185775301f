/*
 * Dumps a table as CSV, either its field definitions or its records. Both forms share the
 * read-only opening and the field list, and the structure form returns before any record is
 * visited. Misuse gives 2 and an Error gives 1.
 */
#include "comando_tabla.h"

#include "argumentos.h"
#include "csv.h"
#include "tablas/error.h"
#include "tablas/tabla.h"
#include "valor_csv.h"

namespace veldra::app {

int comando_tabla(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto a = archivo_y_opcion(args, "--estructura", "la tabla",
                              "Uso: pedidos-veldra tabla ARCHIVO [--estructura]\n", err);
    // An empty result means the arguments did not serve; err was handed to the parser for its
    // message.
    if (!a) return 2;
    const std::string& archivo = a->archivo;
    const bool estructura = a->opcion;
    try {
        tablas::OpcionesApertura op;
        op.solo_lectura = true;
        auto t = tablas::Tabla::abrir(archivo, op);
        const auto& campos = t->campos();
        if (estructura) {
            escribir_linea_csv(out, {"NOMBRE", "TIPO", "ANCHO", "DECIMALES"});
            for (const auto& c : campos)
                escribir_linea_csv(out, {nombre_csv(c.nombre), std::string(1, c.tipo),
                                         std::to_string(c.ancho), std::to_string(c.decimales)});
            out.flush();
            return 0;
        }
        // En una terminal, los controles de los textos y los memos se ven escapados; a un
        // archivo o una tubería salen tal cual.
        const bool vista = es_terminal(out);
        // One vector serves the header and every record, so it must be cleared before each refill.
        std::vector<std::string> fila;
        for (const auto& c : campos)
            fila.push_back(nombre_csv(c.nombre));
        escribir_linea_csv(out, fila);
        t->recorrer([&](const tablas::Registro& r) {
            fila.clear();
            // The index i names the same field in campos and in the record, which keeps values
            // under the header's order.
            for (size_t i = 0; i < campos.size(); ++i)
                fila.push_back(texto_csv(campos[i], r.valor(int(i))));
            escribir_linea_csv(out, fila, vista);
            return true;
        });
        out.flush();
        return 0;
    } catch (const veldra::Error& e) {
        // The table can fail halfway, so the lines already written are pushed out before the error
        // text.
        out.flush();
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
