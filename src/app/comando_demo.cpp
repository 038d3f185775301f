/*
 * Turns the arguments into a destination and options, opens a session, installs the demonstration
 * data and prints a summary of it. The arguments are checked in full before the session is opened,
 * so a usage mistake returns 2 with nothing created. An Error from the session or the installation
 * goes to the error stream and returns 1.
 */
#include "comando_demo.h"

#include <charconv>

#include "arranque_cli.h"
#include "demo/instalar_demo.h"
#include "tablas/error.h"

namespace veldra::app {

namespace {

const char* const uso_demo = "Uso: pedidos-veldra demo [DESTINO] [--forzar] [--productos N]\n";
// Con códigos de siete cifras caben unos tres millones; un millón ya es un banco de sobra.
constexpr uint32_t maximo_productos = 1000000;

}  // namespace

int comando_demo(const std::vector<std::string>& args, const std::string& carpeta,
                 std::ostream& out, std::ostream& err) {
    std::string pedido;
    nucleo::OpcionesDemo op;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--forzar") {
            op.forzar = true;
        } else if (a == "--productos") {
            // The next word is taken whatever it looks like, so "--productos --forzar" fails as a
            // number. With no next word, v stays empty and is rejected below.
            const std::string v = i + 1 < args.size() ? args[++i] : "";
            uint32_t n = 0;
            // from_chars stops at the first non-digit, hence the check that fin reached the end:
            // "12x" yields 12 but is refused. A minus sign or a value too big for uint32_t sets
            // ec.
            auto [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (v.empty() || ec != std::errc() || fin != v.data() + v.size() || n == 0 ||
                n > maximo_productos) {
                err << "--productos espera un número entre 1 y " << maximo_productos << ".\n"
                    << uso_demo;
                return 2;
            }
            op.productos = n;
        } else if (a.size() > 1 && a[0] == '-') {
            err << "Opción desconocida: " << a << "\n" << uso_demo;
            return 2;
        } else if (pedido.empty()) {
            // A lone "-" also counts as a destination. If none is given, pedido goes to
            // instalar_demo empty.
            pedido = a;
        } else {
            err << "Sobra el argumento " << a << ": solo se admite un DESTINO.\n" << uso_demo;
            return 2;
        }
    }
    InterfazConsola interfaz(err);
    try {
        auto s = nucleo::abrir_sesion(interfaz, carpeta);
        auto d = nucleo::instalar_demo(*s, pedido, op);
        const nucleo::ResumenDemo& r = d.datos;
        out << "Datos de demostración creados en " << r.carpeta << "\n"
            << "Archivo de empresas: " << r.archifis << "\n";
        for (size_t i = 0; i < r.empresas.size(); ++i) {
            const auto& e = r.empresas[i];
            out << "  " << i + 1 << ". " << e.empresa << " (" << e.camino << "): " << e.productos
                << " productos, " << e.clientes << " clientes, próximo pedido " << e.numero << "\n";
        }
        out << "Hojas de pedido: " << r.hojas << "\n"
            << "Imágenes: " << r.imagenes << " (" << r.imagenes_creadas << ")\n";
        // Printed only when an earlier path existed and differs from the new one.
        if (!d.archifis_anterior.empty() && d.archifis_anterior != r.archifis)
            out << "Los ajustes apuntaban antes a " << d.archifis_anterior << ".\n";
        out << "Empresa del programa: " << nucleo::empresa_demo << " (" << nucleo::rif_demo << ")\n"
            << "Clave inicial: " << nucleo::clave_demo << "\n";
        if (d.habia_usuarios)
            out << "La tabla de usuarios ya tiene usuarios: la clave inicial solo vale para el "
                   "usuario inicial, que se crea cuando la tabla está vacía.\n";
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
