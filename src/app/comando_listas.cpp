/*
 * Prints one of the program's lists as CSV. The arguments are checked first, so a misuse returns 2
 * before any session is opened. After that the list is opened for the company, filtered by the
 * search words and written as a title line plus one line per row, and an Error turns into status
 * 1.
 */
#include "comando_listas.h"

#include <map>

#include "arranque_cli.h"
#include "csv.h"
#include "nucleo/busquedas/listas.h"
#include "nucleo/comun/texto.h"
#include "tablas/error.h"
#include "valor_csv.h"

namespace veldra::app {

namespace {

const char* const uso =
    "Uso: pedidos-veldra clientes|articulos|grupos [--empresa E] [--buscar \"PALABRAS\"]\n";

int mal_uso(std::ostream& err, const std::string& que) {
    err << que << "\n" << uso;
    return 2;
}

}  // namespace

int comando_listas(const std::string& orden, const std::vector<std::string>& args,
                   const std::string& carpeta, std::ostream& out, std::ostream& err) {
    if (!nucleo::es_lista(orden)) return mal_uso(err, "Lista desconocida: " + orden);
    std::map<std::string, std::string> valores;
    for (size_t i = 0; i < args.size(); ++i) {
        // Only the first '=' splits, so --buscar=a=b gives the name --buscar and the value a=b.
        // With --empresa= the name is still shorter than the argument, so the value is empty and
        // the next argument is not consumed.
        const std::string& a = args[i];
        // --opcion VALOR o --opcion=VALOR
        std::string nombre = a.substr(0, a.find('='));
        if (nombre != "--empresa" && nombre != "--buscar")
            return mal_uso(err, "Argumento desconocido: " + a);
        if (valores.count(nombre)) return mal_uso(err, "La opción " + nombre + " está repetida.");
        if (nombre.size() < a.size()) {
            valores[nombre] = a.substr(nombre.size() + 1);
        } else {
            if (i + 1 >= args.size()) return mal_uso(err, "Falta el valor de " + nombre + ".");
            valores[nombre] = args[++i];
        }
    }
    InterfazConsola interfaz(err);
    try {
        auto s = nucleo::abrir_sesion(interfaz, carpeta, nucleo::Acceso::lectura);
        // An option that was not given reads as an empty string, because operator[] inserts one.
        auto b = nucleo::abrir_lista(*s, orden, valores["--empresa"]);
        b->buscar(valores["--buscar"]);
        std::vector<std::string> linea;
        for (const auto& c : b->columnas())
            linea.push_back(c.titulo);
        escribir_linea_csv(out, linea);
        for (const auto& f : b->filas()) {
            linea.clear();
            // The cell is picked by c.posicion, not by the column's place in the loop, so values
            // stay under their titles.
            for (const auto& c : b->columnas())
                linea.emplace_back(
                    nucleo::recortar(texto_csv(c.definicion, f.valores[c.posicion])));
            escribir_linea_csv(out, linea);
        }
        b->cerrar();
        out.flush();
        return 0;
    } catch (const Error& e) {
        // Rows already written go out before the error text.
        out.flush();
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
