// El lector de .xlsx con libros escritos a mano, para lo que los productores de la matriz de
// tipos no escriben: filas y celdas sin r, t="d", lógicos true/false, textos con tramos,
// fonética y escapes _xHHHH_, celdas desordenadas, estilos de fecha, el paquete con destinos
// relativos y absolutos, OOXML estricto, UTF-16; y los libros que se rechazan, con su mensaje.

#include <vector>

#include "hoja/lector_hoja.h"
#include "lector/comun.h"
#include "lector/fabrica.h"
#include "tablas/error.h"

namespace veldra::hoja::pruebas_lector {
namespace {

// Rows and columns count from one, as h.celda() takes them, so {1, 2} is B1. The text is compared
// character by character with what mostrar() gives: a letter for the kind of cell (N number, T
// text, L logical, E error, D date) and then the value. An empty text is "T " with its trailing
// space, which is not the same as a cell without a value, shown as "V".
struct CeldaEsperada {
    std::uint32_t fila, columna;
    std::string mostrada;  // como mostrar(): "N 12.5"
};

// The expected size is that of the whole range, not of the cells listed: a styled E3 and a formula
// without a value in F3 give 3 rows and 6 columns, although A1 is the one cell with a value.
struct CasoCeldas {
    const char* descripcion;
    Xlsx libro;
    std::uint32_t filas, columnas;
    std::vector<CeldaEsperada> celdas;  // todas las que tienen valor
};

// Swaps the rows of the first sheet and leaves the rest as a new Xlsx has it, which relies on that
// default having at least one sheet. The text is XML and is passed on as such, so its entities
// come already escaped. The result is still a model: the caller gets the bytes with zip().
Xlsx con_datos(const std::string& datos) {
    Xlsx x;
    x.hojas[0].datos = datos;
    return x;
}

// Cells with t="s" point into textos by position, counting from zero, so the order of the si
// elements matters: a value of 2 means the third one.
Xlsx con_textos(const std::string& datos, const std::string& textos) {
    Xlsx x = con_datos(datos);
    x.textos = textos;
    return x;
}

// propiedades holds attributes written out whole, such as date1904="true". Left empty, the dates
// follow the 1900 system, in which 45352 is 2024-03-01.
Xlsx con_estilos(const std::string& datos, const std::string& estilos,
                 const std::string& propiedades = "") {
    Xlsx x = con_datos(datos);
    x.estilos = estilos;
    x.propiedades = propiedades;
    return x;
}

// The s of a cell is a position in cellXfs, counted from zero, not a format id. Thus s="1" reaches
// the custom date 164 and s="2" the built-in date 14. s="3" reaches 165, whose dd is quoted text
// and not a day, and s="4" reaches 22, a built-in date that numFmts turns into 0.00. There are
// five entries, so s="9" points past the end. Adding an xf in the middle would shift the styles
// that the cases use.
const std::string estilos_fecha =
    R"(<numFmts count="3"><numFmt numFmtId="164" formatCode="DD/MM/YYYY"/>)"
    R"(<numFmt numFmtId="165" formatCode="&quot;dd&quot;\ 0.00"/>)"
    R"(<numFmt numFmtId="22" formatCode="0.00"/></numFmts>)"
    R"(<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="14"/>)"
    R"(<xf numFmtId="165"/><xf numFmtId="22"/></cellXfs>)";

// In the first case the row without r is row 1, the cell after C4 is D4 and the row after 4 is 5,
// hence 5 rows by 4 columns. In the escapes, _x005F_ yields an underscore that does not start
// another escape, so _x005F_x0041_ ends as _x0041_; the pair D83D and DE00 joins into one emoji,
// and _x0041 without its closing underscore stays as written. The 1904 system runs 1462 days
// behind: 43890 + 1462 = 45352, the same 2024-03-01 as in the 1900 cases.
const std::vector<CasoCeldas> casos_celdas = {
    {"filas y celdas sin r siguen a la anterior",
     con_datos(
         R"(<row><c><v>1</v></c><c><v>2</v></c></row>)"
         R"(<row r="4"><c r="C4"><v>3</v></c><c><v>4</v></c></row><row><c><v>5</v></c></row>)"),
     5,
     4,
     {{1, 1, "N 1"}, {1, 2, "N 2"}, {4, 3, "N 3"}, {4, 4, "N 4"}, {5, 1, "N 5"}}},
    {"fechas ISO, lógicos true y false, números con exponente, blancos y signo",
     con_datos(R"(<row r="1"><c r="A1" t="d"><v>2024-03-01T10:30:00Z</v></c>)"
               R"(<c r="B1" t="b"><v>true</v></c><c r="C1" t="b"><v>false</v></c>)"
               R"(<c r="D1"><v>1E-007</v></c><c r="E1"><v> 12 </v></c><c r="F1"><v>+5</v></c>)"
               R"(<c r="G1" t="d"><v>2024-02-29</v></c><c r="H1" t="n"><v>-0.5</v></c></row>)"),
     1,
     8,
     {{1, 1, "D 2024-03-01T10:30:00"},
      {1, 2, "L VERDADERO"},
      {1, 3, "L FALSO"},
      {1, 4, "N 0.0000001"},
      {1, 5, "N 12"},
      {1, 6, "N 5"},
      {1, 7, "D 2024-02-29"},
      {1, 8, "N -0.5"}}},
    {"textos en línea con tramos y sin la fonética",
     con_datos(R"(<row r="1"><c r="A1" t="inlineStr"><is><r><rPr><b/></rPr><t>Ne</t></r>)"
               R"(<r><t xml:space="preserve">gro </t></r><rPh sb="0" eb="1"><t>ネ</t></rPh>)"
               R"(</is></c><c r="B1" t="inlineStr"><is/></c><c r="C1" t="str"><v>dos, "tres"</v>)"
               R"(</c><c r="D1" t="e"><v>#N/A</v></c></row>)"),
     1,
     4,
     {{1, 1, "T Negro "}, {1, 2, "T "}, {1, 3, "T dos, \"tres\""}, {1, 4, "E #N/A"}}},
    {"textos compartidos con tramos, fonética y escapes _xHHHH_",
     con_textos(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
                R"(<c r="C1" t="s"><v>2</v></c></row>)",
                R"(<si><t>uno</t></si><si><r><t>do</t></r><r><t>s</t></r><rPh><t>X</t></rPh>)"
                R"(</si><si><t>a_x000D__x000A_b _x005F_x0041_ _xD83D__xDE00_ _x0041</t></si>)"),
     1,
     3,
     {{1, 1, "T uno"}, {1, 2, "T dos"}, {1, 3, "T a\r\nb _x0041_ 😀 _x0041"}}},
    {"una celda sin valor ensancha el rango",
     con_datos(R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="3"><c r="E3" s="1"/>)"
               R"(<c r="F3"><f>A1</f></c></row>)"),
     3,
     6,
     {{1, 1, "N 1"}}},
    {"celdas desordenadas; de una repetida queda la última",
     con_datos(R"(<row r="2"><c r="B2"><v>2</v></c></row>)"
               R"(<row r="1"><c r="A1"><v>1</v></c><c r="A1"><v>9</v></c></row>)"),
     2,
     2,
     {{1, 1, "N 9"}, {2, 2, "N 2"}}},
    {"la dimensión declarada no cuenta",
     con_datos(R"(<row r="2"><c r="B2"><v>7</v></c></row>)"),
     2,
     2,
     {{2, 2, "N 7"}}},
    {"fecha por formato propio o integrado; un literal, un id integrado redefinido o un "
     "estilo que no existe dejan el número",
     con_estilos(R"(<row r="1"><c r="A1" s="1"><v>45352</v></c><c r="B1" s="2"><v>45352</v></c>)"
                 R"(<c r="C1" s="3"><v>45352</v></c><c r="D1" s="4"><v>45352</v></c>)"
                 R"(<c r="E1" s="9"><v>45352</v></c><c r="F1" s="1"><v>-1</v></c></row>)",
                 estilos_fecha),
     1,
     6,
     {{1, 1, "D 2024-03-01"},
      {1, 2, "D 2024-03-01"},
      {1, 3, "N 45352"},
      {1, 4, "N 45352"},
      {1, 5, "N 45352"},
      {1, 6, "N -1"}}},
    {"el sistema 1904 con date1904=\"true\", como lo escribe LibreOffice",
     con_estilos(R"(<row r="1"><c r="A1" s="1"><v>0</v></c><c r="B1" s="1"><v>43890</v></c>)"
                 R"(</row>)",
                 estilos_fecha, R"(date1904="true")"),
     1,
     2,
     {{1, 1, "D 1904-01-01"}, {1, 2, "D 2024-03-01"}}},
};

// Uses EXPECT and not ASSERT, so that one wrong cell does not hide the others; the row and column
// in the message tell which one failed, and the trace set by the caller tells the case.
void comprobar_celdas(const Hoja& h, std::uint32_t filas, std::uint32_t columnas,
                      const std::vector<CeldaEsperada>& celdas) {
    EXPECT_EQ(h.filas(), filas);
    EXPECT_EQ(h.columnas(), columnas);
    for (const auto& c : celdas)
        EXPECT_EQ(mostrar(h.celda(c.fila, c.columna)), c.mostrada)
            << "fila " << c.fila << ", columna " << c.columna;
    // The loop looks at the listed cells and would miss a surplus one; the count catches it. A
    // repeated cell counts once: with A1 written twice and B2 once, the expected number is 2.
    EXPECT_EQ(h.celdas_con_valor(), celdas.size());
}

TEST(LectorXlsx, CeldasDeLibrosHechosAMano) {
    for (const auto& caso : casos_celdas) {
        SCOPED_TRACE(caso.descripcion);
        comprobar_celdas(leer_hoja_activa_de(caso.libro.zip(), "x.xlsx"), caso.filas, caso.columnas,
                         caso.celdas);
    }
}

TEST(LectorXlsx, LaFilaEnteraSeLeeEnOrdenConSusHuecos) {
    // C1 is written before A1, so the row comes out in order only if the cells are sorted or
    // placed by column, and B1 has to appear as a gap.
    Hoja h = leer_hoja_activa_de(
        con_datos(R"(<row r="1"><c r="C1"><v>3</v></c><c r="A1"><v>1</v></c></row>)").zip(),
        "x.xlsx");
    std::vector<Celda> fila;
    h.leer_fila(1, fila);
    // The size is checked with ASSERT because the lines below index up to fila[2] and would read
    // outside the vector if it were shorter. The vector counts from zero while the row number
    // counts from one: fila[0] is column A.
    ASSERT_EQ(fila.size(), 3u);
    EXPECT_EQ(mostrar(fila[0]), "N 1");
    EXPECT_EQ(mostrar(fila[1]), "V");
    EXPECT_EQ(mostrar(fila[2]), "N 3");
    // The same vector is passed again on purpose: its first element held "N 1", so finding "V"
    // there proves that the earlier contents were replaced.
    h.leer_fila(2, fila);  // fuera del rango: vacía
    EXPECT_EQ(mostrar(fila[0]), "V");
}

// --- El paquete ---

const std::string rel_ns = "http://schemas.openxmlformats.org/package/2006/relationships";
// Ends in a slash because rel() appends the short name of the type straight after it.
const std::string tipo_t = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string rels(const std::string& cuerpo, const std::string& ns = rel_ns) {
    return R"(<?xml version="1.0"?><Relationships xmlns=")" + ns + "\">" + cuerpo +
           "</Relationships>";
}

// The values go into the attributes unescaped, so they cannot carry quotes or ampersands. The base
// is a parameter so that the strict package can use its own type prefix with the same helper.
std::string rel(const std::string& id, const std::string& tipo, const std::string& destino,
                const std::string& base = tipo_t) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + base + tipo + "\" Target=\"" + destino +
           "\"/>";
}

// El libro en libro/principal.xml; los estilos como rId1 (como LibreOffice), con destino
// absoluto; la hoja con "..", "." y un espacio escrito %20; los textos relativos.
std::string paquete_desordenado() {
    const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    // The target "./hojas/../hojas/h%201.xml" starts from the folder of the main part, libro/, and
    // resolves to "libro/hojas/h 1.xml". Since rId1 is the style sheet, the sheet is found by its
    // r:id and not by taking the first relationship. The hyperlink leads to no part of the package
    // and must not disturb the reading. B1 holds 61 with format 14: the 1900 system counts a 29
    // February 1900 as day 60, so 61 is 1900-03-01.
    return zip_de({
        {"_rels/.rels", rels(rel("rId9", "officeDocument", "/libro/principal.xml"))},
        {"libro/_rels/principal.xml.rels",
         rels(rel("rId1", "styles", "/estilos/e.xml") +
              rel("rId2", "worksheet", "./hojas/../hojas/h%201.xml") +
              rel("rId3", "sharedStrings", "t.xml") +
              rel("rId4", "hyperlink", "http://ejemplo/", tipo_t))},
        {"libro/principal.xml",
         "<workbook xmlns=\"" + ns +
             "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"Única\" sheetId=\"7\" r:id=\"rId2\"/></sheets></workbook>"},
        {"estilos/e.xml", "<styleSheet xmlns=\"" + ns +
                              "\"><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>"
                              "</styleSheet>"},
        {"libro/t.xml", "<sst xmlns=\"" + ns + "\"><si><t>hola</t></si></sst>"},
        {"libro/hojas/h 1.xml",
         hoja_xml(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>61</v></c></row>)")},
    });
}

// Todo con los espacios de nombres de OOXML estricto y prefijos en los elementos.
std::string paquete_estricto() {
    const std::string ns = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const std::string ns_r = "http://purl.oclc.org/ooxml/officeDocument/relationships";
    // The strict variant changes the type prefix of the relationships as well as the namespaces of
    // the elements, while the .rels files keep the package namespace that rels() uses by default.
    // The prefix for r:id is rr here, so the attribute can be recognised by its namespace but not
    // by its spelling.
    const std::string tipo_e = ns_r + "/";
    return zip_de({
        {"_rels/.rels", rels(rel("rId1", "officeDocument", "xl/workbook.xml", tipo_e))},
        {"xl/_rels/workbook.xml.rels", rels(rel("rId1", "worksheet", "worksheets/s.xml", tipo_e) +
                                            rel("rId2", "sharedStrings", "ss.xml", tipo_e))},
        {"xl/workbook.xml",
         "<x:workbook xmlns:x=\"" + ns + "\" xmlns:rr=\"" + ns_r +
             "\"><x:bookViews><x:workbookView activeTab=\"0\"/></x:bookViews>"
             "<x:sheets><x:sheet name=\"Estricta\" sheetId=\"1\" rr:id=\"rId1\"/>"
             "</x:sheets></x:workbook>"},
        {"xl/ss.xml", "<x:sst xmlns:x=\"" + ns + "\"><x:si><x:t>estricto</x:t></x:si></x:sst>"},
        {"xl/worksheets/s.xml", "<x:worksheet xmlns:x=\"" + ns +
                                    "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0"
                                    "</x:v></x:c><x:c r=\"B1\"><x:v>2.5</x:v></x:c></x:row>"
                                    "</x:sheetData></x:worksheet>"},
    });
}

// La hoja en UTF-16LE con su marca de orden de bytes.
std::string paquete_utf16() {
    Xlsx x = con_datos(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>añil</t></is></c></row>)");
    auto partes = x.partes();
    for (auto& p : partes)
        if (p.nombre == "xl/worksheets/sheet1.xml") {
            std::string xml = p.datos;
            // The declaration has to agree with the real encoding, so its five characters "UTF-8"
            // are replaced before converting; afterwards each character takes two bytes and the
            // search would not find them. If the part had no such text, find() would return npos
            // and replace() would throw.
            xml.replace(xml.find("UTF-8"), 5, "UTF-16");
            p.datos = "\xFF\xFE" + utf16le(xml);
        }
    return zip_de(partes);
}

// The given list replaces the default sheet instead of adding to it. vista is the attribute text
// of the view: activeTab counts from zero and includes hidden sheets, so "2" means the third one
// even when the first is hidden, and "5" in a book of two falls back to the first.
Xlsx con_hojas(std::vector<Xlsx::Hoja> hojas, const std::string& vista) {
    Xlsx x;
    x.hojas = std::move(hojas);
    x.vista = vista;
    return x;
}

// Holds finished bytes and not an Xlsx because several of these packages have paths, prefixes or
// encodings that are put together by hand.
struct CasoPaquete {
    const char* descripcion;
    std::string bytes;
    std::string hoja;
    std::vector<CeldaEsperada> celdas;
};

TEST(LectorXlsx, ElPaqueteLlevaALaHojaActiva) {
    const std::vector<CasoPaquete> casos = {
        {"destinos relativos y absolutos, partes con otros nombres",
         paquete_desordenado(),
         "Única",
         {{1, 1, "T hola"}, {1, 2, "D 1900-03-01"}}},
        {"OOXML estricto con prefijos",
         paquete_estricto(),
         "Estricta",
         {{1, 1, "T estricto"}, {1, 2, "N 2.5"}}},
        {"una hoja en UTF-16", paquete_utf16(), "Hoja1", {{1, 1, "T añil"}}},
        {"la pestaña activa cuenta las ocultas",
         con_hojas({{"A", "", "hidden"}, {"B", "", ""}, {"C", R"(<row><c><v>3</v></c></row>)", ""}},
                   R"(activeTab="2")")
             .zip(),
         "C",
         {{1, 1, "N 3"}}},
        {"una pestaña activa que no existe deja la primera",
         con_hojas({{"A", R"(<row><c><v>1</v></c></row>)", ""}, {"B", "", ""}}, R"(activeTab="5")")
             .zip(),
         "A",
         {{1, 1, "N 1"}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        Hoja h = leer_hoja_activa_de(caso.bytes, "x.xlsx");
        EXPECT_EQ(h.nombre(), caso.hoja);
        for (const auto& c : caso.celdas)
            EXPECT_EQ(mostrar(h.celda(c.fila, c.columna)), c.mostrada);
        EXPECT_EQ(h.celdas_con_valor(), caso.celdas.size());
    }
}

// --- Lo que se rechaza ---

std::string con_hoja_cruda(const std::string& xml) {
    // Replaces the whole part, so the XML brings its own root and declaration, if any; this is
    // what lets a case leave out the namespace or break the nesting. The relationships stay as
    // they were and still lead to the part.
    auto partes = Xlsx{}.partes();
    for (auto& p : partes)
        if (p.nombre == "xl/worksheets/sheet1.xml") p.datos = xml;
    return zip_de(partes);
}

// Takes out the part but not the relationship that names it, so the reader follows a link to
// something that is not there. The name has to match exactly; otherwise nothing is removed and the
// book is the valid default one.
std::string sin_parte(const std::string& nombre) {
    auto partes = Xlsx{}.partes();
    std::erase_if(partes, [&](const Parte& p) { return p.nombre == nombre; });
    return zip_de(partes);
}

// Starts from nothing instead of from the default book: the package has the root relationship and
// the parts passed in. With no others, the relationship would point to a part that does not exist.
std::string principal(const std::string& destino, const std::vector<Parte>& otras = {}) {
    std::vector<Parte> partes{{"_rels/.rels", rels(rel("rId1", "officeDocument", destino))}};
    partes.insert(partes.end(), otras.begin(), otras.end());
    return zip_de(partes);
}

// Only the sheet name and the relationship type change; the part it points to still contains an
// ordinary sheet. The rejection therefore has to come from the relationship type.
std::string con_grafico_activo() {
    auto partes = Xlsx{}.partes();
    for (auto& p : partes) {
        if (p.nombre == "xl/workbook.xml")
            p.datos.replace(p.datos.find("name=\"Hoja1\""), 12, "name=\"Gráfico\"");
        // The closing quote in the search text ties it to the end of the Type attribute, so that a
        // target such as worksheets/sheet1.xml is left alone. The 10 is the length of worksheet
        // plus that quote, and has to change along with the text.
        if (p.nombre == "xl/_rels/workbook.xml.rels")
            p.datos.replace(p.datos.find("worksheet\""), 10, "chartsheet\"");
    }
    return zip_de(partes);
}

// The message is compared whole, with the file name and the final full stop, so a change of
// wording in the reader has to be made here too.
struct CasoRechazo {
    const char* descripcion;
    std::string bytes;
    std::string mensaje;
};

TEST(LectorXlsx, LoQueNoSePuedeLeerSeRechazaConSuMotivo) {
    const std::string danado = "El archivo «x.xlsx» está dañado: ";
    const std::vector<CasoRechazo> casos = {
        {"la hoja activa es un gráfico", con_grafico_activo(),
         "La hoja activa «Gráfico» del archivo «x.xlsx» es un gráfico y no tiene celdas que leer."},
        {"un libro binario", principal("xl/workbook.bin", {{"xl/workbook.bin", "\x83\x01"}}),
         "El archivo «x.xlsx» es un libro binario de Excel (xlsb), que no se puede leer: "
         "guárdelo como xlsx."},
        // Se reconoce por el contenido: va al lector de .ods, que no encuentra hoja.
        {"un paquete de OpenDocument sin hoja con nombre de xlsx",
         zip_de({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                 {"content.xml",
                  "<office:document-content "
                  "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"/>"}}),
         "El archivo «x.xlsx» no es una hoja de cálculo (xlsx, xls u ods)."},
        {"un documento de texto",
         principal("word/document.xml",
                   {{"word/document.xml",
                     "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/"
                     "2006/main\"/>"}}),
         "El archivo «x.xlsx» no es una hoja de cálculo (xlsx, xls u ods)."},
        {"un zip cualquiera", zip_de({{"leeme.txt", "hola"}}),
         "El archivo «x.xlsx» no es una hoja de cálculo (xlsx, xls u ods)."},
        {"un libro sin hojas",
         principal("xl/workbook.xml",
                   {{"xl/workbook.xml",
                     "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                     "main\"><sheets/></workbook>"}}),
         danado + "el libro no tiene hojas."},
        {"falta la parte de la hoja", sin_parte("xl/worksheets/sheet1.xml"),
         danado + "falta la parte de la hoja «Hoja1»."},
        {"XML roto",
         con_hoja_cruda("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                        "main\">\n<sheetData><row></sheetData>"),
         danado + "el XML de la parte «xl/worksheets/sheet1.xml» está roto en la línea 2."},
        {"una hoja sin el espacio de nombres de SpreadsheetML",
         con_hoja_cruda("<worksheet><sheetData/></worksheet>"),
         danado + "la parte «xl/worksheets/sheet1.xml» no es una hoja."},
        {"un tipo de celda desconocido", con_datos(R"(<row><c t="x"><v>1</v></c></row>)").zip(),
         danado + "una celda tiene el tipo desconocido «x»."},
        {"un número con coma decimal", con_datos(R"(<row><c><v>12,5</v></c></row>)").zip(),
         danado + "la celda A1 tiene un número ilegible «12,5»."},
        {"un texto compartido que no existe",
         con_textos(R"(<row><c r="B1" t="s"><v>3</v></c></row>)", "<si><t>a</t></si>").zip(),
         danado + "la celda B1 tiene un texto compartido que no existe: «3»."},
        {"un lógico ilegible", con_datos(R"(<row><c t="b"><v>2</v></c></row>)").zip(),
         danado + "la celda A1 tiene un valor lógico ilegible «2»."},
        {"una fecha ISO ilegible", con_datos(R"(<row><c t="d"><v>2024-13-01</v></c></row>)").zip(),
         danado + "la celda A1 tiene una fecha ilegible «2024-13-01»."},
        {"una referencia fuera de la hoja",
         con_datos(R"(<row><c r="XFE1"><v>1</v></c></row>)").zip(),
         danado + "la referencia de celda «XFE1» no es válida o sale de la hoja."},
        {"una fila fuera de la hoja", con_datos(R"(<row r="1048577"><c><v>1</v></c></row>)").zip(),
         danado + "la fila «1048577» está fuera de los límites de una hoja."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        try {
            leer_hoja_activa_de(caso.bytes, "x.xlsx");
            // Reached only when the call returns without throwing; without it, a book accepted by
            // mistake would pass the test in silence. An exception of another type is not caught
            // here and makes GoogleTest fail the test.
            ADD_FAILURE() << "no se rechazó";
        } catch (const veldra::Error& e) {
            EXPECT_EQ(e.what(), caso.mensaje);
            EXPECT_EQ(e.codigo(), CodigoError::lectura);
        }
    }
}

}  // namespace
}  // namespace veldra::hoja::pruebas_lector
