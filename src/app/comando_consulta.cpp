/*
 * Runs one query over a table opened read-only and prints the result as CSV. Arguments are first
 * gathered by option name, then turned into a Consulta, and only then is the table opened, so a
 * badly formed command line returns 2 without touching the file. A veldra::Error while opening,
 * selecting or printing returns 1.
 */
#include "comando_consulta.h"

#include <charconv>
#include <map>
#include <optional>

#include "csv.h"
#include "expresion/consulta.h"
#include "tablas/error.h"
#include "tablas/tabla.h"
#include "valor_csv.h"

namespace veldra::app {

namespace {

const char* uso =
    "Uso: pedidos-veldra consulta ARCHIVO [--condicion EXPR] [--orden LISTA] [--campos LISTA] "
    "[--limite N]\n";

int mal_uso(std::ostream& err, const std::string& que) {
    err << que << "\n" << uso;
    return 2;
}

}  // namespace

int comando_consulta(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    static const char* opciones[] = {"--condicion", "--orden", "--campos", "--limite"};
    std::string archivo;
    std::map<std::string, std::string> valores;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is not an option and is taken as the file name.
        if (a.size() > 1 && a[0] == '-') {
            // --opcion VALOR o --opcion=VALOR
            std::string nombre = a.substr(0, a.find('='));
            bool conocida = false;
            for (const char* o : opciones)
                conocida = conocida || nombre == o;
            if (!conocida) return mal_uso(err, "Opción desconocida: " + nombre);
            if (valores.count(nombre))
                return mal_uso(err, "La opción " + nombre + " está repetida.");
            if (nombre.size() < a.size()) {
                // The name was cut at the first "=", so the value may contain more of them:
                // --condicion=a=b gives "a=b".
                valores[nombre] = a.substr(nombre.size() + 1);
            } else {
                if (i + 1 >= args.size()) return mal_uso(err, "Falta el valor de " + nombre + ".");
                // The next argument is taken whatever it looks like, even if it begins with a
                // dash, so a condition or limit such as -5 is read as a value.
                valores[nombre] = args[++i];
            }
        } else if (archivo.empty()) {
            archivo = a;
        } else {
            return mal_uso(err, "Sobra el argumento: " + a);
        }
    }
    if (archivo.empty()) return mal_uso(err, "Falta el archivo de la tabla.");
    expresion::Consulta consulta;
    // Indexing the map inserts an empty text for an option that was not given. That suits these
    // three, but the limit is looked up with count so that an absent one differs from an empty
    // one.
    consulta.condicion = valores["--condicion"];
    consulta.columnas = expresion::columnas_de_lista(valores["--campos"]);
    consulta.orden = expresion::orden_de_lista(valores["--orden"]);
    if (valores.count("--limite")) {
        const std::string& l = valores["--limite"];
        size_t n = 0;
        auto r = std::from_chars(l.data(), l.data() + l.size(), n);
        // from_chars accepts no sign or leading space for an unsigned type and stops at the first
        // foreign character. The end pointer therefore rejects "12x", and the error code rejects
        // "-1" and values too large for size_t.
        if (l.empty() || r.ec != std::errc() || r.ptr != l.data() + l.size())
            return mal_uso(err, "El límite debe ser un número entero no negativo: " + l);
        consulta.limite = n;
    }
    try {
        tablas::OpcionesApertura op;
        op.solo_lectura = true;
        auto t = tablas::Tabla::abrir(archivo, op);
        // The selection finishes before the header is printed, so a query that fails here leaves
        // no CSV output.
        auto r = expresion::seleccionar(*t, consulta);
        std::vector<std::string> fila;
        for (const auto& c : r.campos)
            fila.push_back(nombre_csv(c.nombre));
        escribir_linea_csv(out, fila);
        for (const auto& valores_fila : r.filas) {
            fila.clear();
            for (size_t k = 0; k < r.campos.size(); ++k)
                fila.push_back(texto_csv(r.campos[k].tipo, r.campos[k].decimales, valores_fila[k]));
            escribir_linea_csv(out, fila);
        }
        out.flush();
        return 0;
    } catch (const veldra::Error& e) {
        out.flush();
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
