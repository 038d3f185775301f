/*
 * Checks the options, fills the generation parameters from them, writes the order sheet and, on
 * request, the catalogue. Option values are first gathered in a map keyed by option name; price,
 * order and catalogue are validated before the session opens, so those mistakes touch no data. The
 * catalogue writer is passed in by the caller and runs after the sheet, because it draws from the
 * work table that the generation leaves behind.
 */
#include "comando_generar.h"

#include <filesystem>
#include <map>
#include <optional>

#include "argumentos.h"
#include "arranque_cli.h"
#include "nucleo/comun/texto.h"
#include "nucleo/hoja_pedido/generacion.h"
#include "nucleo/hoja_pedido/generacion_columnas.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"

namespace veldra::app {

namespace {

const char* const uso =
    "Uso: pedidos-veldra generar [--empresa E] [--desde C] [--hasta C] [--grupo-desde G]\n"
    "         [--grupo-hasta G] [--grupos G1,G2,...] [--descripcion \"PALABRAS\"]\n"
    "         [--precio A|B|C|D] [--sin-existencia] [--solo-con-existencia]\n"
    "         [--orden \"GRUPO + NOMBRE\"|\"GRUPO + CODIGO\"|\"NOMBRE\"|\"CODIGO\"]\n"
    "         [--archivo RUTA] [--catalogo ARCHIVO.pdf]\n";

// Options that consume the following word. The two flags without a value are handled apart, in the
// argument loop.
const char* const con_valor[] = {"--empresa",     "--desde",   "--hasta",       "--grupo-desde",
                                 "--grupo-hasta", "--grupos",  "--descripcion", "--precio",
                                 "--orden",       "--archivo", "--catalogo"};

// Turns each carriage return into a line feed, one for one, so a "\r\n" pair would come out as two
// line breaks.
std::string saltos_de_linea(std::string texto) {
    for (char& c : texto)
        if (c == '\r') c = '\n';
    return texto;
}

// El resultado de la ventana ("Resultado") va a la salida; los demás avisos, como en las
// otras órdenes, a la salida de errores.
class InterfazGenerar : public InterfazConsola {
  public:
    InterfazGenerar(std::ostream& salida, std::ostream& errores)
        : InterfazConsola(errores), salida_(salida) {}
    // The choice of stream rests on the exact title "Resultado"; a notice with any other title
    // goes to the error stream.
    void aviso(const std::string& titulo, const std::string& texto) override {
        if (titulo == "Resultado")
            salida_ << saltos_de_linea(texto) << "\n";
        else
            InterfazConsola::aviso(titulo, saltos_de_linea(texto));
    }

  private:
    std::ostream& salida_;
};

std::vector<std::string> partir_por_comas(const std::string& lista) {
    std::vector<std::string> partes;
    size_t i = 0;
    // The <= lets a trailing comma produce a last empty part: "A,,B," gives "A", "", "B" and "".
    // An empty list gives one empty part. Without a further comma, i ends at size + 1 and the loop
    // stops.
    while (i <= lista.size()) {
        size_t fin = lista.find(',', i);
        if (fin == std::string::npos) fin = lista.size();
        partes.push_back(lista.substr(i, fin - i));
        i = fin + 1;
    }
    return partes;
}

}  // namespace

int comando_generar(const std::vector<std::string>& args, const std::string& carpeta,
                    std::ostream& out, std::ostream& err) {
    // The empty writer makes --catalogo fail with 1 before a session is opened.
    return comando_generar_con_catalogo(args, carpeta, out, err, {});
}

int comando_generar_con_catalogo(const std::vector<std::string>& args, const std::string& carpeta,
                                 std::ostream& out, std::ostream& err,
                                 const EscritorCatalogo& escribir_catalogo) {
    std::map<std::string, std::string> v;
    bool sin_existencia = false, solo_con_existencia = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--sin-existencia") {
            sin_existencia = true;
            continue;
        }
        if (a == "--solo-con-existencia") {
            solo_con_existencia = true;
            continue;
        }
        bool conocida = false;
        for (const char* o : con_valor)
            conocida = conocida || a == o;
        // A known option gets here only when it is the last word, with no value after it; the
        // message tells the two cases apart.
        if (!conocida || i + 1 >= args.size()) {
            err << (conocida ? "Falta el valor de " + a : "Argumento desconocido: " + a) << "\n"
                << uso;
            return 2;
        }
        // The next word is the value even if it starts with dashes, and a repeated option keeps
        // its last value.
        v[a] = args[++i];
    }
    int precio = 1;
    if (auto p = v.find("--precio"); p != v.end()) {
        std::string letra = nucleo::mayusculas(nucleo::recortar(p->second));
        // The length is tested first, so letra[0] is not read from an empty text.
        if (letra.size() != 1 || letra[0] < 'A' || letra[0] > 'D') {
            err << "Precio no válido: " << p->second << " (se espera A, B, C o D).\n" << uso;
            return 2;
        }
        // A to D become 1 to 4: 'C' - 'A' + 1 is 3. Without the option, precio stays at 1.
        precio = letra[0] - 'A' + 1;
    }
    std::optional<std::string> orden;
    if (auto o = v.find("--orden"); o != v.end()) {
        orden = nucleo::orden_hoja(o->second);
        if (!orden) {
            err << "Orden no válido: " << o->second << "\n" << uso;
            return 2;
        }
    }

    std::string catalogo;
    if (auto c = v.find("--catalogo"); c != v.end()) {
        if (c->second.empty()) {
            err << "Falta el valor de --catalogo\n" << uso;
            return 2;
        }
        if (!escribir_catalogo) {
            err << "Esta instalación no puede escribir el catálogo digital.\n";
            return 1;
        }
        // Como cualquier archivo de la línea de órdenes, desde la carpeta actual.
        std::error_code ec;
        catalogo = std::filesystem::absolute(c->second, ec).string();
        if (ec) catalogo = c->second;
    }

    InterfazGenerar interfaz(out, err);
    try {
        auto s = nucleo::abrir_sesion(interfaz, carpeta);
        nucleo::ParametrosGeneracion p = nucleo::parametros_iniciales(*s);
        // For an option that was not given, v[...] yields an empty text, which replaces the
        // initial parameter. Order, file and groups are replaced only when their option was given.
        p.empresa = v["--empresa"];
        p.desde = v["--desde"];
        p.hasta = v["--hasta"];
        p.grupo1 = v["--grupo-desde"];
        p.grupo2 = v["--grupo-hasta"];
        p.descripcion = v["--descripcion"];
        p.precio = precio;
        p.mostrar_existencia = !sin_existencia;
        p.incluir_existencia_cero = !solo_con_existencia;
        if (orden) p.orden = *orden;
        // Tested with count because v[...] would insert the key. A relative path is resolved here
        // against the current directory.
        if (v.count("--archivo")) p.archivo = ruta_desde_aqui(v["--archivo"]);
        if (v.count("--grupos")) {
            // Como la búsqueda de selección múltiple: cada grupo relleno al ancho de gruart.
            auto empresa = nucleo::empresa_pedida(*s, p.empresa);
            p.grupos = nucleo::texto_grupos(empresa.carpeta, partir_por_comas(v["--grupos"]));
        }
        auto r = nucleo::generar_hoja_pedido(*s, p);
        // With no records the command ends with 1, before the file line and the catalogue.
        if (r.registros == 0) return 1;
        out << "Archivo: " << r.archivo << "\n";
        if (!catalogo.empty()) {
            // The sheet is already written and announced by now, so an Error thrown here returns 1
            // but leaves the sheet in place.
            int paginas = escribir_catalogo(*s, catalogo);
            out << "Catálogo: " << catalogo << " (" << paginas
                << (paginas == 1 ? " página)" : " páginas)") << "\n";
        }
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
