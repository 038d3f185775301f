#include "comando_opciones.h"

#include <termios.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <map>
#include <optional>

#include "argumentos.h"
#include "arranque_cli.h"
#include "nucleo/comun/texto.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/condicion_clientes.h"
#include "nucleo/sesion/inicio.h"
#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/opciones.h"
#include "tablas/error.h"

namespace veldra::app {

namespace {

const char* const uso_opciones =
    "Uso: pedidos-veldra opciones [--archifis RUTA] [--mensa CARPETA] [--cimagen CARPETA]\n"
    "                             [--filtro CONDICION] [--columna A=Precio]...\n";
const char* const uso_instalar =
    "Uso: pedidos-veldra instalar --empresa NOMBRE --rif RIF [--clave-inicial CLAVE|-]\n"
    "     (sin --clave-inicial, o con -, la clave se lee de la entrada estándar)\n";

// La primera línea de la entrada, sin su fin de línea.
std::string leer_linea(std::istream& entrada) {
    std::string l;
    std::getline(entrada, l);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    return l;
}

// La clave desde la entrada estándar: en un terminal se pide en stderr y se escribe sin
// eco; de un tubo o un archivo se lee sin pedir nada.
std::string leer_clave_estandar(std::ostream& err) {
    if (!::isatty(STDIN_FILENO)) return leer_linea(std::cin);
    // El eco se apaga antes de pedirla: TCSAFLUSH tira lo que ya esté escrito, y quien
    // responda al ver la pregunta no debe perder su clave.
    termios antes{};
    bool sin_eco = ::tcgetattr(STDIN_FILENO, &antes) == 0;
    if (sin_eco) {
        termios t = antes;
        t.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &t);
    }
    err << "Clave inicial: " << std::flush;
    std::string clave = leer_linea(std::cin);
    if (sin_eco) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
    err << "\n";  // el Intro que el terminal no mostró
    return clave;
}

int instalar_con(const std::vector<std::string>& args, const std::string& carpeta,
                 const std::function<std::string()>& leer_clave, std::ostream& out,
                 std::ostream& err);

// Reads everything back from the model, so the output reflects what the model holds after the
// changes and not what was typed. A column whose stored number is outside 1 to 6 is shown as "?"
// instead of indexing beyond the names.
void mostrar(nucleo::ModeloOpciones& m, std::ostream& out) {
    out << "archifis: " << m.texto("archifis") << "\n"
        << "mensa: " << m.texto("mensa") << "\n"
        << "cimagen: " << m.texto("cimagen") << "\n"
        << "filtro: " << m.texto("filtro") << "\n"
        << "columnas: ";
    for (int k = 1; k <= 6; ++k) {
        int v = m.columna(k);
        out << (k > 1 ? "," : "")
            << (v >= 1 && v <= 6 ? nucleo::nombres_columnas[size_t(v - 1)] : "?");
    }
    out << "\n";
}

}  // namespace

int comando_opciones(const std::vector<std::string>& args, const std::string& carpeta,
                     std::ostream& out, std::ostream& err) {
    std::map<std::string, std::string> textos;
    std::vector<std::pair<int, int>> columnas;  // (columna 1-6, entrada 1-6), en orden
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool con_valor = a == "--archifis" || a == "--mensa" || a == "--cimagen" ||
                         a == "--filtro" || a == "--columna";
        if (!con_valor || i + 1 >= args.size()) {
            err << (con_valor ? "Falta el valor de " + a : "Argumento desconocido: " + a) << "\n"
                << uso_opciones;
            return 2;
        }
        const std::string& v = args[++i];
        if (a == "--columna") {
            size_t igual = v.find('=');
            int k = igual == 1 ? std::toupper(uint8_t(v[0])) - 'A' + 1 : 0;
            int j = igual == std::string::npos ? 0 : nucleo::numero_columna(v.substr(igual + 1));
            if (k < 1 || k > 6 || j == 0) {
                err << "Columna no válida: " << v
                    << " (se espera una letra de la A a la F, '=' y una de "
                       "Código,Nombre,Grupo,Precio,Existencia,Pedido).\n";
                return 2;
            }
            columnas.emplace_back(k, j);
        } else {
            textos[a.substr(2)] = a == "--filtro" ? v : ruta_desde_aqui(v);
        }
    }
    InterfazConsola interfaz(err);
    try {
        // Solo mostrarlos también vale en una carpeta de solo lectura.
        bool cambia = !textos.empty() || !columnas.empty();
        auto s = nucleo::abrir_sesion(interfaz, carpeta,
                                      cambia ? nucleo::Acceso::escritura : nucleo::Acceso::lectura);
        auto m = nucleo::cambiar_opciones(*s, {textos, columnas});
        mostrar(*m, out);
        m->cerrar();
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

int comando_instalar(const std::vector<std::string>& args, const std::string& carpeta,
                     std::ostream& out, std::ostream& err) {
    return instalar_con(
        args, carpeta, [&] { return leer_clave_estandar(err); }, out, err);
}

int comando_instalar_leyendo(const std::vector<std::string>& args, const std::string& carpeta,
                             std::istream& entrada, std::ostream& out, std::ostream& err) {
    return instalar_con(
        args, carpeta, [&] { return leer_linea(entrada); }, out, err);
}

namespace {

int instalar_con(const std::vector<std::string>& args, const std::string& carpeta,
                 const std::function<std::string()>& leer_clave, std::ostream& out,
                 std::ostream& err) {
    std::map<std::string, std::string> v;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a != "--empresa" && a != "--rif" && a != "--clave-inicial") || i + 1 >= args.size()) {
            err << "Argumento desconocido o sin valor: " << a << "\n" << uso_instalar;
            return 2;
        }
        v[a] = args[++i];
    }
    if (!v.count("--empresa") || !v.count("--rif")) {
        err << "Faltan datos.\n" << uso_instalar;
        return 2;
    }
    InterfazConsola interfaz(err);
    try {
        // La clave que no viene en los argumentos se lee de la entrada: así no queda a la
        // vista de quien mire los procesos.
        auto escrita = v.find("--clave-inicial");
        std::string leida =
            escrita == v.end() || escrita->second == "-" ? leer_clave() : escrita->second;
        // La clave se comprueba antes de abrir la sesión: una mala no crea nada.
        std::string clave = nucleo::clave_inicial(leida);
        auto s = nucleo::abrir_sesion(interfaz, carpeta);
        if (!nucleo::instalar(*s, v["--empresa"], v["--rif"], clave)) return 1;
        out << "empresa: " << v["--empresa"] << "\nrif: " << v["--rif"]
            << "\nclave inicial: guardada (solo su resumen) en " << nucleo::ruta_instalacion(*s)
            << "\n";
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace

}  // namespace veldra::app
