// Paquetes .ods hostiles o rotos, hechos en el momento: un zip cortado, una bomba zip en
// content.xml, una bomba de celdas repetidas (una fila con valor repetida un millón de veces
// y filas de 16.384 copias), filas vacías repetidas sin medida, partes que faltan, XML roto o
// con DOCTYPE, clases y valores ilegibles, celdas fuera de la hoja, un texto más largo que una
// celda, un .ods con contraseña y paquetes de OpenDocument que no son hojas. Cada uno se lee en
// un proceso hijo, que debe dar su mensaje exacto sin que su memoria crezca más de 96 MiB.

#include <vector>

#include "hoja/lector_hoja.h"
#include "lector/comun.h"
#include "lector/fabrica_ods.h"

namespace veldra::hoja::pruebas_lector {
namespace {

// In KiB because it is compared with crecimiento_kib, and the comparison is strict. Expanding the
// 256 MiB of content.xml from bomba_zip in full would go well past it.
constexpr long tope_memoria_kib = 96 * 1024;

// Both prefixes carry the name "x.ods" that the test passes to leer_hoja_activa_de, so the two
// must change together. They must also stay above casos, whose initialiser concatenates them:
// within one file, globals are initialised in order of definition.
const std::string danado = "El archivo «x.ods» está dañado: ";
const std::string seguridad = "El archivo «x.ods» se rechaza por seguridad: ";

// The attributes go in verbatim, so the caller supplies the quotes and any escaping. The cell is
// the first of the first row, which is why the expected messages name A1.
std::string una_celda(const std::string& atributos) {
    return ods_de("<table:table-row><table:table-cell " + atributos + "/></table:table-row>");
}

// Starts from a fresh default package, so the missing part is the sole difference. A name that
// matches no part would leave the package whole, and the case would then be read as a normal book.
std::string sin_parte(const std::string& parte) {
    auto partes = Ods{}.partes();
    std::erase_if(partes, [&](const Parte& p) { return p.nombre == parte; });
    return zip_de(partes);
}

// The text replaces content.xml without any check, so it may be broken XML or have another root
// element. The other parts keep their defaults, which ties the expected error to the content.
std::string con_contenido(const std::string& contenido) {
    auto partes = Ods{}.partes();
    for (auto& p : partes)
        if (p.nombre == "content.xml") p.datos = contenido;
    return zip_de(partes);
}

// content.xml de 256 MiB de blancos dentro de una tabla: comprimido, unos 250 KiB.
std::string bomba_zip() {
    // The default content.xml is left out first, because the inflated one is added under the same
    // name and the zip must not hold two.
    std::vector<Parte> sin;
    for (const auto& p : Ods{}.partes())
        if (p.nombre != "content.xml") sin.push_back(p);
    // The filling is given as a character and a count, between a head and a tail that keep the XML
    // well formed. 256 MiB against some 250 KiB is about 1,000 to 1, far beyond the 100 in the
    // expected message.
    return zip_de(sin, {"content.xml", cabeza_contenido_ods + R"(<table:table table:name="H">)",
                        ' ', 256 * MiB, "</table:table>" + cola_contenido_ods});
}

// Entity a is ten characters and each later one is ten references to the one before: b gives 100,
// c gives 1,000 and j 10,000,000,000. The expected message names the DOCTYPE, so the rejection
// must not depend on expanding &j;.
std::string bomba_entidades() {
    std::string dtd = "<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        std::string v;
        // c - 1 is the previous letter, but the subtraction yields an int, so it is cast back to
        // char before being appended.
        for (int k = 0; k < 10; ++k)
            v += std::string("&") + char(c - 1) + ";";
        dtd += std::string("<!ENTITY ") + c + " \"" + v + "\">";
    }
    Ods o;
    o.tablas = tabla_ods("Hoja1",
                         "<table:table-row><table:table-cell office:value-type=\"string\">"
                         "<text:p>&j;</text:p></table:table-cell></table:table-row>");
    std::string c = o.contenido();
    // A DOCTYPE has to stand after the XML declaration and before the root element, hence the
    // insertion right at the root tag. If the tag were not found, insert would throw on npos.
    c.insert(c.find("<office:document-content"),
             "<!DOCTYPE office:document-content [" + dtd + "]>");
    return con_contenido(c);
}

// Only the manifest changes: content.xml stays readable. The password message must therefore come
// from the encryption-data entry and not from failing to parse the content.
std::string con_manifiesto_cifrado() {
    auto partes = Ods{}.partes();
    for (auto& p : partes)
        if (p.nombre == "META-INF/manifest.xml")
            p.datos =
                R"(<?xml version="1.0" encoding="UTF-8"?>)"
                R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
                R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml">)"
                R"(<manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="x">)"
                R"(<manifest:algorithm manifest:algorithm-name="Blowfish CFB" manifest:initialisation-vector="x"/>)"
                R"(</manifest:encryption-data></manifest:file-entry></manifest:manifest>)";
    return zip_de(partes);
}

// Has no space at either end, so what is joined to it brings its own, as in "
// table:number-columns-repeated".
const std::string valor_1 = R"(office:value-type="float" office:value="1")";

// bytes is a plain function pointer, so the lambdas in the table cannot capture anything, and a
// package is built when its turn comes and not when the table is. resultado holds either the whole
// error message or "leída NAME ROWS COLUMNS" for a package that must be accepted.
struct CasoHostilOds {
    const char* descripcion;
    std::string (*bytes)();
    std::string resultado;
};

const std::vector<CasoHostilOds> casos = {
    {"un zip cortado por la mitad",
     [] {
         // A zip keeps its central directory at the end, so the first half has lost the index of
         // its parts.
         std::string z = Ods{}.zip();
         return z.substr(0, z.size() / 2);
     },
     danado + "el zip está incompleto o cortado."},
    {"una bomba zip en content.xml", bomba_zip,
     seguridad + "la parte «content.xml» se expande más de 100 veces al descomprimirla (una "
                 "bomba zip)."},
    {"una bomba de entidades en content.xml", bomba_entidades,
     seguridad + "la parte «content.xml» trae una declaración DOCTYPE, que ninguna parte de un "
                 "libro lleva."},
    // 17.179 millones de copias de una celda en unas pocas líneas: se rechaza al cerrar la
    // fila, antes de copiarla.
    {"una fila de 16.384 unos repetida 1.048.576 veces",
     [] {
         // Each count equals the sheet's own limit, so neither is out of range by itself; it is
         // their product that must be checked.
         return ods_de(R"(<table:table-row table:number-rows-repeated="1048576">)"
                       "<table:table-cell " +
                       valor_1 + R"( table:number-columns-repeated="16384"/></table:table-row>)");
     },
     seguridad + "las celdas repetidas de la hoja «Hoja1» pasan de 2.000.000 copias con valor."},
    {"filas sueltas de 16.384 copias hasta pasar el tope",
     [] {
         // No row repeats here, so the copies must be added up from row to row: 122 rows make
         // 1,998,848 and row 123 reaches 2,015,232, over the limit of 2,000,000. The 200 rows
         // leave a margin.
         std::string filas;
         for (int i = 0; i < 200; ++i)
             filas += "<table:table-row><table:table-cell " + valor_1 +
                      R"( table:number-columns-repeated="16384"/></table:table-row>)";
         return ods_de(filas);
     },
     seguridad + "las celdas repetidas de la hoja «Hoja1» pasan de 2.000.000 copias con valor."},
    {"filas vacías repetidas mil billones de veces tras una celda",
     [] {
         // The column count, twenty nines, does not fit in 64 bits, yet the book must be read:
         // empty repetitions after the last value neither widen the 1 by 1 range nor raise an
         // error. Counts such as "muchas" or "0" are rejected further down.
         return ods_de("<table:table-row><table:table-cell " + valor_1 +
                       "/></table:table-row>"
                       R"(<table:table-row table:number-rows-repeated="1000000000000000">)"
                       R"(<table:table-cell table:number-columns-repeated="99999999999999999999"/>)"
                       "</table:table-row>");
     },
     "leída Hoja1 1 1"},
    {"una celda vacía con estilo en XFD1048576",
     [] {
         // 1,048,575 empty rows and 16,383 empty cells put the styled cell in the last corner. It
         // has no value, but its style makes it count towards the used range, so the limit on
         // copies with a value does not cover this case.
         return ods_de(
             R"(<table:table-row table:number-rows-repeated="1048575"><table:table-cell/>)"
             "</table:table-row><table:table-row>"
             R"(<table:table-cell table:number-columns-repeated="16383"/>)"
             R"(<table:table-cell table:style-name="ce1"/></table:table-row>)");
     },
     seguridad + "su rango usado, A1:XFD1048576, tiene 17.179.869.184 celdas y el tope es de "
                 "50.000.000."},
    {"un valor pasada la última columna",
     [] {
         // The 16,384 empty cells fill the row exactly and are allowed; the value then falls in
         // column 16,385.
         return ods_de(
             R"(<table:table-row><table:table-cell table:number-columns-repeated="16384"/>)"
             "<table:table-cell " +
             valor_1 + "/></table:table-row>");
     },
     danado + "la fila 1 pasa de la última columna de una hoja."},
    {"un valor pasada la última fila",
     [] {
         // The same limit by rows: the value lands in row 1,048,577. Empty rows may run past the
         // end, as in the earlier case, but a value there may not.
         return ods_de(
             R"(<table:table-row table:number-rows-repeated="1048576"><table:table-cell/>)"
             "</table:table-row><table:table-row><table:table-cell " +
             valor_1 + "/></table:table-row>");
     },
     danado + "la hoja pasa de su última fila."},
    {"sin content.xml", [] { return sin_parte("content.xml"); },
     danado + "falta la parte «content.xml», la de las hojas."},
    {"content.xml roto",
     [] { return con_contenido(cabeza_contenido_ods + "<table:table><table:table-row>"); },
     danado + "el XML de la parte «content.xml» está roto en la línea 1."},
    {"content.xml que no es el contenido de un documento", [] { return con_contenido("<hoja/>"); },
     danado + "la parte «content.xml» no es el contenido de un documento."},
    {"una hoja sin filas", [] { return ods_de(""); }, "leída Hoja1 0 0"},
    {"office:spreadsheet sin tablas",
     [] { return con_contenido(cabeza_contenido_ods + cola_contenido_ods); },
     danado + "el libro no tiene hojas."},
    {"un documento de texto con content.xml de texto",
     [] {
         // The search text leaves out "<" so that it matches both the opening and the closing tag,
         // one per pass; 19 is its length. The mimetype is left alone, so the content must give
         // the document away.
         std::string c = cabeza_contenido_ods + cola_contenido_ods;
         for (int i = 0; i < 2; ++i)
             c.replace(c.find("office:spreadsheet>"), 19, "office:text>");
         return con_contenido(c);
     },
     "El archivo «x.ods» no es una hoja de cálculo (xlsx, xls u ods)."},
    {"el mimetype de un documento de texto",
     [] {
         // The reverse of the previous case: the content is that of a sheet and the mimetype
         // denies it, with the same message expected.
         Ods o;
         o.mimetype = "application/vnd.oasis.opendocument.text";
         return o.zip();
     },
     "El archivo «x.ods» no es una hoja de cálculo (xlsx, xls u ods)."},
    {"un .ods con contraseña", con_manifiesto_cifrado,
     "El archivo «x.ods» está protegido con contraseña: guárdelo sin contraseña y vuelva a "
     "intentarlo."},
    {"una clase de valor desconocida", [] { return una_celda(R"(office:value-type="foo")"); },
     danado + "la celda A1 tiene el tipo de valor desconocido «foo»."},
    {"un número con coma decimal",
     [] { return una_celda(R"(office:value-type="float" office:value="12,5")"); },
     danado + "la celda A1 tiene un número ilegible «12,5»."},
    {"un número que falta", [] { return una_celda(R"(office:value-type="currency")"); },
     danado + "la celda A1 tiene un número ilegible «»."},
    {"una fecha ilegible",
     [] { return una_celda(R"(office:value-type="date" office:date-value="2024-02-30")"); },
     danado + "la celda A1 tiene una fecha ilegible «2024-02-30»."},
    {"una hora en años",
     [] { return una_celda(R"(office:value-type="time" office:time-value="P1Y")"); },
     danado + "la celda A1 tiene una hora ilegible «P1Y»."},
    {"un lógico ilegible",
     [] { return una_celda(R"(office:value-type="boolean" office:boolean-value="si")"); },
     danado + "la celda A1 tiene un valor lógico ilegible «si»."},
    {"una repetición que no es un número",
     [] { return una_celda(R"(table:number-columns-repeated="muchas")"); },
     danado + "una celda dice repetirse «muchas» veces."},
    {"una fila repetida cero veces",
     [] { return ods_de(R"(<table:table-row table:number-rows-repeated="0"/>)"); },
     danado + "una fila dice repetirse «0» veces."},
    {"mil millones de espacios en un text:s",
     [] {
         // A few bytes that stand for 1,000,000,001 characters, so the length has to be checked
         // before the spaces are written out; otherwise the memory limit would fail too.
         return ods_de(R"(<table:table-row><table:table-cell office:value-type="string">)"
                       R"(<text:p>a<text:s text:c="1000000000"/></text:p></table:table-cell>)"
                       "</table:table-row>");
     },
     seguridad + "la celda A1 tiene más de 32.767 caracteres."},
    {"un office:string-value de 40.000 caracteres",
     [] {
         // Here the characters really are in the file and arrive through an attribute instead of a
         // text:p, so the limit of 32,767 must hold on that path as well.
         return una_celda(R"(office:value-type="string" office:string-value=")" +
                          std::string(40'000, 'a') + "\"");
     },
     seguridad + "la celda A1 tiene más de 32.767 caracteres."},
};

TEST(LectorOdsHostil, CadaPaqueteSeRechazaConSuMensajeEnMemoriaAcotada) {
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        // Built outside the lambda, so the work of making the package is not part of what the
        // child runs.
        const std::string bytes = caso.bytes();
        // The summary is returned when the reading succeeds; for a rejected package, r.resultado
        // is expected to hold the error message instead, so a single comparison serves both
        // outcomes.
        EnHijo r = en_hijo([&] {
            Hoja h = leer_hoja_activa_de(bytes, "x.ods");
            return "leída " + h.nombre() + " " + std::to_string(h.filas()) + " " +
                   std::to_string(h.columnas());
        });
        // EXPECT and not ASSERT, so a failing case still has its memory checked and the remaining
        // cases run.
        EXPECT_EQ(r.resultado, caso.resultado);
        EXPECT_LT(r.crecimiento_kib, tope_memoria_kib);
    }
}

}  // namespace
}  // namespace veldra::hoja::pruebas_lector
