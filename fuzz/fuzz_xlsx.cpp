// El lector de hojas por la puerta de los archivos .xlsx, por los dos caminos de las celdas: el
// escáner propio (que deja a expat lo que no reconoce) y expat solo. Deben dar la misma hoja
// (rango, y clase y valor de cada celda) o el mismo mensaje; si no, el arnés aborta.
//
// Una entrada que empieza por "PK" es el archivo entero (el formato se reconoce por el
// contenido: el corpus de .xls pasa por aquí igual). Cualquier otra es la parte de la hoja de
// un libro mínimo con dos textos compartidos y un estilo de fecha: así las mutaciones llegan al
// XML de la hoja sin romper el zip ni su CRC, y el mensaje de un rechazo debe ser el mismo.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "hoja/lector_hoja.h"
#include "lector/fabrica.h"
#include "tablas/error.h"

namespace {

using namespace veldra;

std::string libro_con_hoja(std::string_view xml) {
    hoja::pruebas_lector::Xlsx x;
    x.textos = "<si><t>uno</t></si><si><t>dos</t></si>";
    x.estilos = R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs>)";
    auto partes = x.partes();
    for (auto& p : partes)
        if (p.nombre == "xl/worksheets/sheet1.xml") p.datos = std::string(xml);
    return hoja::pruebas_lector::zip_de(partes);
}

void agregar(std::string& s, const void* p, std::size_t n) {
    s.append(static_cast<const char*>(p), n);
}

// La celda en bytes: clase y valor.
void describir(std::string& s, const hoja::Celda& c) {
    s.push_back(char(c.tipo));
    switch (c.tipo) {
        case hoja::TipoCelda::texto:
        case hoja::TipoCelda::error:
            s += std::to_string(c.texto.size()) + ":";
            s.append(c.texto);
            break;
        case hoja::TipoCelda::numero:
            agregar(s, &c.numero, sizeof c.numero);
            break;
        case hoja::TipoCelda::fecha:
            s += c.fecha.iso();
            break;
        case hoja::TipoCelda::logico:
            s.push_back(c.logico ? '1' : '0');
            break;
        case hoja::TipoCelda::vacia:
            break;
    }
}

// La hoja entera en bytes; una de rango enorme (pocas celdas lejos de A1), sus primeras 200
// filas y la última, para que cada entrada se compare en poco tiempo.
std::string describir(const hoja::Hoja& h) {
    std::string s = std::to_string(h.filas()) + "x" + std::to_string(h.columnas()) + " " +
                    std::to_string(h.celdas_con_valor()) + "|";
    const bool entera = std::uint64_t(h.filas()) * h.columnas() <= 4'000'000;
    std::vector<hoja::Celda> fila;
    for (std::uint32_t f = 1; f <= h.filas(); ++f) {
        if (!entera && f > 200 && f != h.filas()) continue;
        h.leer_fila(f, fila);
        for (const auto& c : fila)
            describir(s, c);
        s.push_back('\n');
    }
    return s;
}

std::string leer(std::string_view archivo, bool solo_expat) {
    hoja::LimitesLectura limites;
    limites.parte_grande = 64 * hoja::MiB;
    limites.parte_pequena = 4 * hoja::MiB;
    limites.total_descomprimido = 128 * hoja::MiB;
    limites.celdas_solo_con_expat = solo_expat;
    try {
        return describir(hoja::leer_hoja_activa_de(archivo, "fuzz", limites));
    } catch (const Error& e) {
        return std::string("error: ") + e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    std::string_view entrada(reinterpret_cast<const char*>(datos), tamano);
    const std::string libro =
        entrada.substr(0, 2) == "PK" ? std::string(entrada) : libro_con_hoja(entrada);
    const std::string escaner = leer(libro, false);
    const std::string expat = leer(libro, true);
    // En un archivo entero pueden fallar la hoja y los textos compartidos, que se leen en dos
    // hilos: gana el primero que falla, y la hoja leída dos veces llega más tarde. Ahí basta
    // con que los dos caminos lo rechacen.
    const bool dos_rechazos = escaner.starts_with("error: ") && expat.starts_with("error: ");
    if (escaner != expat && !(dos_rechazos && entrada.substr(0, 2) == "PK")) {
        std::fprintf(stderr,
                     "El escáner y expat no coinciden.\nescáner: %.2000s\nexpat:   %.2000s\n",
                     escaner.c_str(), expat.c_str());
        std::abort();
    }
    return 0;
}
