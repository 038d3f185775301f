#include "comando_listas.h"

#include <map>

#include "arranque_cli.h"
#include "csv.h"
#include "nucleo/busquedas/busqueda.h"
#include "nucleo/comun/etiquetas.h"
#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/veldranet/veldranet.h"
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

// Cada lista es la de la búsqueda que abre la ventana correspondiente, sobre su tabla.
struct Lista {
    const char* tabla;
    nucleo::ClaseBusqueda clase;
};

const std::map<std::string, Lista>& listas() {
    static const std::map<std::string, Lista> m = {
        {"clientes", {"vdctacli", nucleo::ClaseBusqueda::buscar3}},
        {"articulos", {"vdctainv", nucleo::ClaseBusqueda::buscar3}},
        {"grupos", {"vdgruinv", nucleo::ClaseBusqueda::busca}},
    };
    return m;
}

std::string cadena_de(const std::string& orden, const nucleo::Sesion& s) {
    if (orden == "articulos") return nucleo::cadenas::busqueda_articulos();
    if (orden == "grupos") return nucleo::cadenas::busqueda_grupos();
    // Sin condición en los ajustes, todos los clientes: la ventana de pedidos pone verdad.
    std::string filtro = s.g.c_filtro;
    if (nucleo::recortar(filtro).empty()) filtro = "verdad";
    return nucleo::cadenas::busqueda_clientes(filtro);
}

}  // namespace

int comando_listas(const std::string& orden, const std::vector<std::string>& args,
                   const std::string& carpeta, std::ostream& out, std::ostream& err) {
    auto lista = listas().find(orden);
    if (lista == listas().end()) return mal_uso(err, "Lista desconocida: " + orden);
    std::map<std::string, std::string> valores;
    for (size_t i = 0; i < args.size(); ++i) {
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
        auto s = abrir_sesion(interfaz, carpeta);
        auto empresa = nucleo::empresa_pedida(*s, valores["--empresa"]);
        // Como la ventana: la tabla de VeldraNet, compartida, bajo archi0.
        nucleo::f_selecciona(*s, nucleo::ruta_tabla(empresa.carpeta, lista->second.tabla),
                             "archi0");
        nucleo::Busqueda b(*s, cadena_de(orden, *s), lista->second.clase);
        b.buscar(valores["--buscar"]);
        std::vector<std::string> linea;
        for (const auto& c : b.columnas())
            linea.push_back(c.titulo);
        escribir_linea_csv(out, linea);
        for (const auto& f : b.filas()) {
            linea.clear();
            for (const auto& c : b.columnas())
                linea.emplace_back(
                    nucleo::recortar(texto_csv(c.definicion, f.valores[c.posicion])));
            escribir_linea_csv(out, linea);
        }
        b.cerrar();
        out.flush();
        return 0;
    } catch (const Error& e) {
        out.flush();
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
