#include "comando_hoja.h"

#include <charconv>

#include "argumentos.h"
#include "csv.h"
#include "hoja/lector_hoja.h"
#include "tablas/error.h"

namespace veldra::app {

using hoja::Celda;
using hoja::TipoCelda;

namespace {

const char* uso = "Uso: pedidos-veldra hoja ARCHIVO [--tipos]\n";

// Decimal llano, en la forma más corta que vuelve a dar el mismo número y sin exponente
// (1E-007 es 0.0000001), con punto sea cual sea la configuración regional.
std::string numero(double v) {
    if (v == 0) return "0";  // también el -0
    // Fixed notation can be long: the largest double has 309 digits before the point and the
    // tiniest ones need over 320 characters. All fit in 400, so the result code is not consulted.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// Errors give their text, like ordinary text cells. An empty cell leaves the switch and gives an
// empty field, the same as a cell with empty text; --tipos tells the two apart.
std::string valor(const Celda& c) {
    switch (c.tipo) {
        case TipoCelda::texto:
        case TipoCelda::error:
            return std::string(c.texto);
        case TipoCelda::numero:
            return numero(c.numero);
        case TipoCelda::fecha:
            return c.fecha.iso();
        case TipoCelda::logico:
            return c.logico ? "VERDADERO" : "FALSO";
        case TipoCelda::vacia:
            break;
    }
    return {};
}

// An empty cell gives "V", so with --tipos no field is left blank.
std::string letra(TipoCelda t) {
    switch (t) {
        case TipoCelda::texto:
            return "T";
        case TipoCelda::numero:
            return "N";
        case TipoCelda::fecha:
            return "D";
        case TipoCelda::logico:
            return "L";
        case TipoCelda::error:
            return "E";
        case TipoCelda::vacia:
            break;
    }
    return "V";
}

}  // namespace

int comando_hoja(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto a = archivo_y_opcion(args, "--tipos", "la hoja", uso, err);
    if (!a) return 2;
    const std::string& archivo = a->archivo;
    const bool tipos = a->opcion;
    try {
        const hoja::Hoja h = hoja::leer_hoja_activa(archivo);
        // En una terminal, los controles que traiga la hoja se ven escapados en vez de
        // obedecerse; a un archivo o una tubería salen tal cual.
        const bool vista = es_terminal(out);
        // Las cifras con std::to_string: un flujo con configuración regional española
        // escribiría 1.000.
        out << "hoja: " << (vista ? a_la_vista(h.nombre()) : h.nombre())
            << " filas: " << std::to_string(h.filas())
            << " columnas: " << std::to_string(h.columnas()) << "\r\n";
        std::vector<Celda> fila;
        std::vector<std::string> campos;
        for (std::uint32_t f = 1; f <= h.filas(); ++f) {
            h.leer_fila(f, fila);
            campos.clear();
            for (const Celda& c : fila)
                campos.push_back(tipos ? letra(c.tipo) : valor(c));
            escribir_linea_csv(out, campos, vista);
        }
        out.flush();
        return 0;
    } catch (const veldra::Error& e) {
        out.flush();
        err << e.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        out.flush();
        err << "No hay memoria para leer el archivo «" << archivo << "».\n";
        return 1;
    }
}

}  // namespace veldra::app
