/*
 * Turns the process arguments into one order and an exit status. principal takes --carpeta out,
 * answers the help options or an empty line itself, and gives the order's name and its remaining
 * arguments to ejecutar, which calls the matching function. What needs windows is reached only
 * through the functions in Ventanas, which may be empty. necesita_ventanas reads the same
 * arguments beforehand on its own copy, so both must understand them alike. Status 2 means a
 * command line not understood here, 1 an exception or missing windows; otherwise the order's own
 * status is returned.
 */
#include "principal.h"

#include <iostream>
#include <stdexcept>

#include "arranque_cli.h"
#include "comando_consulta.h"
#include "comando_demo.h"
#include "comando_empresas.h"
#include "comando_generar.h"
#include "comando_hoja.h"
#include "comando_leer.h"
#include "comando_listas.h"
#include "comando_opciones.h"
#include "comando_pedido.h"
#include "comando_reindexar.h"
#include "comando_tabla.h"
#include "nucleo/sesion/arranque.h"

namespace veldra::app {

namespace {

// Goes to standard output when asked for and to the error stream after a usage mistake. A new
// order needs its text here and its branch in ejecutar.
const char* ayuda =
    "Uso: pedidos-veldra [--carpeta DIR] [ORDEN [ARGUMENTOS]]\n"
    "Sin ORDEN, abre el programa de escritorio sobre la carpeta de la aplicación.\n"
    "Órdenes:\n"
    "  tabla ARCHIVO [--estructura]   muestra una tabla (o su estructura) como CSV\n"
    "  consulta ARCHIVO [--condicion EXPR] [--orden LISTA] [--campos LISTA] [--limite N]\n"
    "                                 los registros que cumplen la condición, como CSV\n"
    "  hoja ARCHIVO [--tipos]         muestra la hoja activa de un xlsx, xls u ods como CSV\n"
    "  opciones [--archifis RUTA] [--mensa CARPETA] [--cimagen CARPETA] [--filtro CONDICION]\n"
    "           [--columna A=Precio]...   muestra o cambia los ajustes\n"
    "  instalar --empresa NOMBRE --rif RIF [--clave-inicial CLAVE|-]\n"
    "                                 datos de la empresa y contraseña inicial (sin CLAVE o\n"
    "                                 con -, de la entrada estándar)\n"
    "  demo [DESTINO] [--forzar] [--productos N]\n"
    "                                 crea datos de VeldraNet de demostración y apunta a ellos\n"
    "  pedido HOJA --cliente CODIGO [--empresa E] [--validar] [--repetir]\n"
    "                                 escribe en VeldraNet el pedido de una hoja devuelta\n"
    "  empresas                       las empresas de VeldraNet como CSV\n"
    "  reindexar [--empresa E]        rehace los índices .cdx de las tablas de la empresa\n"
    "                                 (con VeldraNet cerrado)\n"
    "  generar [--empresa E] [--desde C] [--hasta C] [--grupo-desde G] [--grupo-hasta G]\n"
    "          [--grupos G1,G2,...] [--descripcion \"PALABRAS\"] [--precio A|B|C|D]\n"
    "          [--sin-existencia] [--solo-con-existencia] [--orden \"GRUPO + NOMBRE\"|...]\n"
    "          [--archivo RUTA] [--catalogo ARCHIVO.pdf]\n"
    "                                 escribe la hoja de pedido de los productos elegidos y,\n"
    "                                 con --catalogo, su catálogo digital en PDF\n"
    "  leer HOJA                      lee una hoja de pedido devuelta (xlsx, xls u ods) a la\n"
    "                                 tabla de trabajo: sus columnas, registros y productos\n"
    "                                 pedidos\n"
    "  clientes|articulos|grupos [--empresa E] [--buscar \"PALABRAS\"]\n"
    "                                 lo que lista la búsqueda para esas palabras, como CSV\n"
    "  --capturas DIR                 un PNG de cada control y de las ventanas de mensaje\n"
    "--carpeta DIR: carpeta de la aplicación (por omisión ~/.local/share/pedidos-veldra).\n";

// Lo que solo hace el programa con ventanas, pedido a uno que no las tiene (el de órdenes
// le pasa esas órdenes antes de llegar aquí).
int sin_ventanas() {
    std::cerr << "Esta orden necesita el programa de escritorio, que no está en esta "
                 "instalación.\n";
    return 1;
}

// Corre la orden, ya separada de sus argumentos, y devuelve su estado.
int ejecutar(const std::string& orden, const std::vector<std::string>& args,
             const std::string& carpeta, int argc, char** argv, const Ventanas& v) {
    if (orden == "--capturas") {
        // Tested first because calling an empty std::function throws bad_function_call, which
        // would reach the user as an internal failure instead of this explanation.
        if (!v.capturas) return sin_ventanas();
        return v.capturas(argc, argv, args, carpeta, std::cout, std::cerr);
    }
    if (orden == "tabla") return comando_tabla(args, std::cout, std::cerr);
    if (orden == "consulta") return comando_consulta(args, std::cout, std::cerr);
    if (orden == "hoja") return comando_hoja(args, std::cout, std::cerr);
    if (orden == "opciones") return comando_opciones(args, carpeta, std::cout, std::cerr);
    if (orden == "instalar") return comando_instalar(args, carpeta, std::cout, std::cerr);
    if (orden == "demo") return comando_demo(args, carpeta, std::cout, std::cerr);
    if (orden == "pedido") return comando_pedido(args, carpeta, std::cout, std::cerr);
    if (orden == "empresas") return comando_empresas(args, carpeta, std::cout, std::cerr);
    if (orden == "reindexar") return comando_reindexar(args, carpeta, std::cout, std::cerr);
    // The writer adds the process arguments that v.catalogo wants to the session and path that the
    // order supplies. It captures by reference, so it is valid only while this call lasts. Without
    // v.catalogo an empty writer is passed, and the order still runs.
    if (orden == "generar")
        return comando_generar_con_catalogo(
            args, carpeta, std::cout, std::cerr,
            v.catalogo ? EscritorCatalogo([&](nucleo::Sesion& s, const std::string& pdf) {
                return v.catalogo(argc, argv, s, pdf);
            })
                       : EscritorCatalogo());
    if (orden == "leer") return comando_leer(args, carpeta, std::cout, std::cerr);
    // The three listings share one function, which is told by the order's name which of them to
    // produce.
    if (orden == "clientes" || orden == "articulos" || orden == "grupos")
        return comando_listas(orden, args, carpeta, std::cout, std::cerr);
    std::cerr << "Orden desconocida: " << orden << "\n" << ayuda;
    return 2;
}

}  // namespace

bool necesita_ventanas(int argc, char** argv) {
    // A copy, so taking --carpeta out here leaves argv whole for principal or for the other
    // executable, which parse it again.
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        sacar_opcion_carpeta(args);
    } catch (const std::invalid_argument&) {
        return false;  // el error lo da principal()
    }
    if (args.empty()) return true;
    if (args[0] == "--capturas") return true;
    if (args[0] != "generar") return false;
    // Starts after the order's name and accepts the option in any position: "generar --empresa E
    // --catalogo c.pdf" gives true, while "generar --empresa E" stays in this process.
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i] == "--catalogo") return true;
    return false;
}

int principal(int argc, char** argv, const Ventanas& v) {
    // Separates the C++ streams from C stdio so that long CSV output is buffered. It has to come
    // before anything is written.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string carpeta;
    try {
        // Done before looking at args[0], since the option may come first: "--carpeta /d tabla
        // x.dbf" leaves "tabla x.dbf".
        carpeta = sacar_opcion_carpeta(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << e.what() << "\n" << ayuda;
        return 2;
    }
    // Sin orden (o solo con --carpeta): el programa de escritorio.
    if (args.empty()) return v.programa ? v.programa(argc, argv, carpeta) : sin_ventanas();
    // Recognised only in first place; after an order's name these words are arguments of that
    // order.
    if (args[0] == "--ayuda" || args[0] == "-h" || args[0] == "--help") {
        std::cout << ayuda;
        return 0;
    }
    // Copied before the erase, which moves the next argument into args[0].
    std::string orden = args[0];
    args.erase(args.begin());
    // Lo que una orden no atrapó (un error del sistema, uno interno) acaba aquí, con su
    // mensaje en castellano y el estado 1, nunca en un terminate.
    try {
        return ejecutar(orden, args, carpeta, argc, argv, v);
    } catch (const std::exception& e) {
        // Rows already produced go out before the message, so the two keep their order when both
        // streams end in the same terminal or file.
        std::cout.flush();
        std::cerr << nucleo::mensaje_de_excepcion(e) << "\n";
    } catch (...) {
        std::cout.flush();
        std::cerr << "Error interno del programa: una excepción desconocida.\n";
    }
    return 1;
}

}  // namespace veldra::app
