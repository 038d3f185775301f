// Escribe el corpus de semillas de los arneses en la carpeta dada (fuzz/corpus): tablas
// hechas con el propio motor (con y sin memo, varias versiones), libros .xlsx, .xls y .ods mínimos
// de la fábrica de las pruebas de los lectores, expresiones y cadenas de parámetros.
//
//   semillas fuzz/corpus

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "lector/fabrica.h"
#include "lector/fabrica_ods.h"
#include "tablas/archivo_memoria.h"
#include "tablas/tabla.h"

using namespace veldra;
using namespace veldra::hoja::pruebas_lector;
namespace fs = std::filesystem;

namespace {

// Each seed reaches the disk through here. The parent folder is created first because ofstream
// does not create directories. Binary mode and the explicit length keep zero bytes and line ends
// intact, and opening without app truncates, so a second run replaces a seed of the same name.
void escribir(const fs::path& ruta, const std::string& datos) {
    fs::create_directories(ruta.parent_path());
    std::ofstream(ruta, std::ios::binary).write(datos.data(), std::streamsize(datos.size()));
}

// La entrada de fuzz_dbf: largo del .dbf en 4 bytes, el .dbf y el memo.
std::string tabla(const std::vector<tablas::DefinicionCampo>& campos, std::uint8_t version,
                  const std::vector<tablas::Asignaciones>& filas) {
    // Both files start empty in memory and are built by the engine itself, so the seed is a
    // well-formed table for the fuzzer to mutate. A memo file is offered even when no field needs
    // one.
    auto dbf = std::make_unique<tablas::ArchivoMemoria>("t.dbf");
    auto memo = std::make_unique<tablas::ArchivoMemoria>(version == 0x83 ? "t.dbt" : "t.fpt");
    // The raw pointers are taken before the moves below leave both unique_ptr null. They do not
    // own anything: d is usable while t lives, and m just when the table has kept its memo.
    auto* d = dbf.get();
    auto* m = memo.get();
    tablas::OpcionesCreacion oc;
    oc.version = version;
    tablas::OpcionesApertura op;
    op.sincronizar = false;
    // Los archivos son de la tabla: se copian antes de cerrarla.
    auto t = tablas::Tabla::crear(std::move(dbf), std::move(memo), campos, oc, op);
    // An assignment pairs a zero-based field index with a value. Rows may leave fields out, as the
    // second row of sin_memo.bin does with alta and ok.
    for (const auto& f : filas)
        t->agregar(f);
    std::string bytes(d->datos().begin(), d->datos().end());
    // Sin campos memo la tabla no se queda con el memo (y lo destruye).
    std::string memo_bytes =
        t->tiene_memo() ? std::string(m->datos().begin(), m->datos().end()) : "";
    // The prefix must match what fuzz_dbf decodes: a .dbf of 300 bytes is announced as 2C 01 00
    // 00, and whatever follows those 300 bytes is taken as the memo. With an empty memo_bytes the
    // harness opens the table without one.
    return le32(std::uint32_t(bytes.size())) + bytes + memo_bytes;
}

// The six bytes that open a BIFF cell record: row, column and XF index, all little-endian and
// counted from zero. celda(1, 2) gives 01 00 02 00 00 00, which is cell C2 with the first format.
std::string celda(std::uint16_t fila, std::uint16_t columna, std::uint16_t xf = 0) {
    return le16(fila) + le16(columna) + le16(xf);
}

}  // namespace

// Returns 2 on a wrong argument count and 0 once the whole corpus is written. Apart from the dBase
// III seed, an exception is not caught here and ends the program, leaving the seeds written so
// far.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: semillas CARPETA\n";
        return 2;
    }
    const fs::path c = argv[1];

    // Tablas.
    escribir(c / "dbf/sin_memo.bin",
             tabla({{"codigo", 'C', 6}, {"precio", 'N', 10, 2}, {"alta", 'D'}, {"ok", 'L'}}, 0x03,
                   {{{0, "000001"}, {1, 12.5}, {2, tablas::Fecha{2024, 1, 31}}, {3, true}},
                    {{0, "ÑANDÚ"}, {1, -3.0}}}));
    // Between them the two rows never assign cuando (3) or nulo (6), and var (7) has a value just
    // in the second, so the seed mixes filled and unassigned fields of several types.
    escribir(c / "dbf/foxpro_memo.bin",
             tabla({{"codigo", 'C', 6},
                    {"notas", 'M'},
                    {"entero", 'I'},
                    {"cuando", 'T'},
                    {"doble", 'B'},
                    {"dinero", 'Y'},
                    {"nulo", 'C', 4, 0, true},
                    {"var", 'V', 10, 0, true}},
                   0x32,
                   {{{0, "A"}, {1, "un memo\ncon dos líneas"}, {2, 42}, {4, 2.5}, {5, 1.25}},
                    {{0, "B"}, {1, std::string(300, 'x')}, {7, "corto"}}}));
    // A failure here costs one seed and not the rest of the run. tabla() is evaluated before
    // escribir is entered, so if the engine rejects this version no file is touched.
    try {
        // Version 0x83 makes tabla() name the memo .dbt. dBase III memos use 512-byte blocks, so
        // the 700-character text needs more than one while the first row's fits in a single block.
        escribir(c / "dbf/dbase_memo.bin", tabla({{"codigo", 'C', 6}, {"notas", 'M'}}, 0x83,
                                                 {{{0, "A"}, {1, "memo de dBase III"}},
                                                  {{0, "B"}, {1, std::string(700, 'y')}}}));
    } catch (const std::exception& e) {
        std::cerr << "sin semilla dBase III con memo: " << e.what() << "\n";
    }

    // Libros .xlsx.
    {
        Xlsx x;
        // Cell A1 points to shared string 0, "código". B2 has s="1", the second xf below, whose
        // format 164 is a date: 45321.5 therefore means noon on 30 January 2024 and not a plain
        // number.
        x.hojas[0].datos =
            R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>precio</t></is></c></row>)"
            R"(<row r="2"><c r="A2" t="str"><v>000001</v></c><c r="B2" s="1"><v>45321.5</v></c>)"
            R"(<c r="C2" t="b"><v>1</v></c><c r="D2" t="e"><v>#DIV/0!</v></c><c r="E2" t="d"><v>2024-02-29</v></c></row>)";
        // The second entry joins its two runs into "ab"; the rPh element is a phonetic guide and
        // not part of the text.
        x.textos =
            "<si><t>código</t></si><si><r><t>a</t></r><r><t>b</t></r><rPh><t>x</t></rPh></si>";
        x.estilos =
            R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy;@"/></numFmts>)"
            R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs>)";
        x.propiedades = R"(date1904="false")";
        escribir(c / "xlsx/tipos.xlsx", x.zip());
    }
    {
        Xlsx x;
        // Neither rows nor cells carry an r attribute, so their position comes from their order.
        // In this format _x0041_ is an escape for "A", which makes the text of the second sheet
        // "Añ".
        x.hojas = {{"Oculta", "<row><c><v>1</v></c></row>", "hidden"},
                   {"Activa", R"(<row><c t="inlineStr"><is><t>_x0041_ñ</t></is></c></row>)", ""}};
        // activeTab counts from zero: 1 selects "Activa", not the hidden first sheet.
        x.vista = R"(activeTab="1")";
        escribir(c / "xlsx/dos_hojas.xlsx", x.zip());
    }

    // Hojas sueltas para fuzz_xlsx, que las mete en un libro: lo que reconoce el escáner de
    // celdas (prefijos, referencias, \r\n, UTF-8, vacíos, tramos, fórmulas) y lo que deja a
    // expat (comentarios, CDATA, otra codificación, XML roto).
    {
        const std::string decl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
        const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        // The o prefix belongs to a foreign namespace, so an o:c element must not be confused with
        // a spreadsheet cell despite its local name.
        const std::string raiz = "<worksheet xmlns=\"" + ns + "\" xmlns:o=\"urn:o\">";
        // Prefixes x and y are bound to the same namespace, so y:c is a cell like x:c. The bare c
        // is in no namespace, as there is no default one. The runs of A1 give "Negro " with its
        // final space.
        escribir(c / "xlsx/hoja_prefijos.xml",
                 decl + "<x:worksheet xmlns:x=\"" + ns + "\" xmlns:y=\"" + ns +
                     "\"><x:dimension ref=\"A1:C2\"/><x:sheetData><x:row r=\"1\" spans=\"1:3\">"
                     "<y:c r=\"A1\" t=\"inlineStr\"><x:is><x:r><x:rPr><x:b/></x:rPr><x:t>Ne</x:t>"
                     "</x:r><x:r><x:t xml:space=\"preserve\">gro </x:t></x:r><x:rPh><x:t>N</x:t>"
                     "</x:rPh></x:is></y:c><x:c r=\"B1\" s=\"1\"/><c><v>1</v></c></x:row>"
                     "<x:row/></x:sheetData></x:worksheet>");
        // XML turns \r\n and a lone \r into \n, but a carriage return written as &#13; survives;
        // both forms appear here, after a UTF-8 byte order mark.
        escribir(c / "xlsx/hoja_referencias.xml",
                 "\xEF\xBB\xBF" + decl + raiz +
                     "<sheetData>\r\n<row>\r\n <c\tt='str' ><v>a &amp; &lt;b&gt; &quot;&apos; "
                     "&#65;&#x1F600; \r\nñ€😀\r</v></c >\n<c t=\"inlineStr\"><is><t>_x0041_&#13;"
                     "</t></is></c><o:c o:r=\"1\"><v>9</v></o:c></row></sheetData></worksheet>\n");
        // Shared string 1 is "dos" in the book that fuzz_xlsx wraps around the sheet. Cells after
        // D2 without a reference continue at E2, and the row without a number follows row 2 as row
        // 3.
        escribir(c / "xlsx/hoja_tipos.xml",
                 decl + raiz +
                     R"(<sheetData><row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" s="1">)"
                     R"(<v>45352.5</v></c><c r="C2"><f>IF(A2&lt;2,"a&amp;b")</f><v>-1E-3</v></c>)"
                     R"(<c r="D2"><f t="shared" ref="D2:D3" si="0"/><v>2</v></c><c t="d">)"
                     R"(<v>2024-02-29T10:00:00</v></c><c t="b"><v>true</v></c><c t="e"><v>#N/A</v>)"
                     R"(</c></row><row><c/><c t="str"><v/></c><c t="inlineStr"><is/></c></row>)"
                     R"(</sheetData><mergeCells count="1"><mergeCell ref="A1:B1"/></mergeCells>)"
                     "</worksheet>");
        escribir(c / "xlsx/hoja_a_expat.xml",
                 decl + raiz +
                     "<sheetData><!-- nota --><row><c t=\"str\"><v><![CDATA[a<b]]></v></c>"
                     "<?pi x?><c><v>1</v></c></row></sheetData></worksheet>");
        // The literal is split after \xF1 because the "a" that follows is a hexadecimal digit and
        // would be read as part of the escape. That byte is ñ in ISO-8859-1.
        escribir(c / "xlsx/hoja_latin1.xml", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)" +
                                                 raiz +
                                                 "<sheetData><row><c t=\"inlineStr\"><is><t>Se\xF1"
                                                 "al</t></is></c></row></sheetData></worksheet>");
        // The c and v end tags are crossed. As the input does not start with "PK", fuzz_xlsx
        // demands the same error message from both cell readers.
        escribir(c / "xlsx/hoja_rota.xml",
                 decl + raiz + "<sheetData><row>\n<c><v>1</c></v></row></sheetData></worksheet>");
    }

    // Libros .ods: cada clase de valor, textos con text:s, repeticiones y la hoja activa.
    {
        Ods o;
        // The first cell reads "a", two spaces, "b", a tab, "c", a line break, and then the
        // paragraph "d". The 12.5 fills B1:C1 and the -3 fills A2:A4. The last row stands for
        // 1,048,570 empty rows of 16,384 columns, over 17 thousand million cells if expanded, and
        // brings the sheet to 1,048,574 rows.
        o.tablas =
            R"(<table:calculation-settings><table:null-date table:date-value="1904-01-01"/>)"
            "</table:calculation-settings>" +
            tabla_ods(
                "Pedido",
                R"(<table:table-row><table:table-cell office:value-type="string"><text:p>a<text:s text:c="2"/>b<text:tab/>)"
                R"(<text:span>c</text:span><text:line-break/></text:p><text:p>d</text:p></table:table-cell>)"
                R"(<table:table-cell office:value-type="float" office:value="12.5" table:number-columns-repeated="2"/>)"
                R"(<table:table-cell office:value-type="date" office:date-value="2024-02-29T10:30:00"/>)"
                R"(<table:table-cell office:value-type="time" office:time-value="PT36H00M00S"/>)"
                R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"/>)"
                R"(<table:table-cell office:value-type="percentage" office:value="0.25"/>)"
                R"(<table:table-cell office:value-type="string" office:string-value="" calcext:value-type="error"><text:p>#DIV/0!</text:p></table:table-cell>)"
                R"(<table:covered-table-cell/><table:table-cell table:style-name="ce1"/></table:table-row>)"
                R"(<table:table-row table:number-rows-repeated="3"><table:table-cell office:value-type="currency" office:value="-3"/></table:table-row>)"
                R"(<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>)");
        o.activa = "Pedido";
        escribir(c / "ods/tipos.ods", o.zip());
    }
    {
        Ods o;
        o.tablas = tabla_ods("Primera",
                             "<table:table-row><table:table-cell><text:p>1</text:p>"
                             "</table:table-cell></table:table-row>") +
                   tabla_ods("Segunda",
                             "<table:table-header-rows><table:table-row>"
                             "<table:table-cell office:value-type=\"float\" "
                             "office:value=\"2\"/></table:table-row>"
                             "</table:table-header-rows>");
        // No table has this name, so the active-sheet setting matches nothing. The first sheet
        // also has a cell with text but no value type, and the second a row nested in the header
        // rows.
        o.activa = "No existe";
        escribir(c / "ods/activa_inexistente.ods", o.zip());
    }

    // Libros .xls (BIFF8 en un archivo compuesto).
    const std::string sst =
        registro(0x00FC, le32(2) + le32(2) + texto_estrecho("código") + texto_ancho("ñandú €"));
    // One FORMAT record defines number 164 as a date, and two XF records follow: index 0 uses
    // format 0 and index 1 uses 164. The 16 zero bytes complete the 20 that a BIFF8 XF record
    // occupies.
    const std::string xf = registro(0x041E, le16(164) + texto_estrecho("dd/mm/yyyy")) +
                           registro(0x00E0, le16(0) + le16(0) + std::string(16, '\0')) +
                           registro(0x00E0, le16(0) + le16(164) + std::string(16, '\0'));
    // The first two records point to the shared strings in sst. Cell B2 uses XF 1, so 45321 is a
    // date. In the RK value bit 1 marks an integer held in the upper 30 bits: (42 << 2) | 2 is 170
    // and reads back as 42.
    escribir(
        c / "xls/tipos.xls",
        xls_de(sst + xf, {{"Hoja1", registro(0x00FD, celda(0, 0) + le32(0)) +
                                        registro(0x00FD, celda(0, 1) + le32(1)) +
                                        registro(0x0203, celda(1, 0) + le_double(12.5)) +
                                        registro(0x0203, celda(1, 1, 1) + le_double(45321)) +
                                        registro(0x027E, celda(1, 2) + le32((42u << 2) | 2)) +
                                        registro(0x0205, celda(1, 3) + "\x01\x00") +
                                        registro(0x0204, celda(1, 4) + texto_ancho("¿qué?"))}}));
    // The 6000-byte record takes the stream past 4096 bytes, the size from which a compound file
    // stores a stream in ordinary sectors instead of the mini stream.
    escribir(c / "xls/grande.xls",
             xls_de("", {{"Oculta", registro(0x0203, celda(0, 0) + le_double(1)), 1},
                         {"Hoja2", registro(0x0203, celda(0, 0) + le_double(2)) +
                                       registro(0x00EF, std::string(6000, '\0'))}}));

    // Expresiones sobre la tabla de fuzz_expresion.
    const char* expresiones[] = {
        "UPPER(nomcli) + ' ' + codcli",
        "saldo * 1.21 > 100 .AND. activo",
        "IIF(EMPTY(alta), DTOC(DATE()), DTOS(alta + 30))",
        "'CAFE' $ UPPER(nomcli) .OR. .NOT. activo",
        "SUBSTR(notas, AT(CHR(10), notas) + 1, 5)",
        "STR(visitas, 10, 2) + TRANSFORM(saldo, '999,999.99')",
        "VAL(LTRIM(RTRIM(codcli))) % 7 = 3",
        "clientes->saldo - ROUND(saldo, 0) / INT(visitas + 1)",
        "ISNULL(nulo) .AND. LEN(ALLTRIM(nomcli)) >= 0",
        "CTOD('29/02/2024') - alta",
        "REPLICATE('ab', 3) + SPACE(2) + PADL(codcli, 8, '0')",
    };
    int n = 0;
    // Writes e1.txt to e11.txt without the terminating zero. The expressions name the fields of
    // tabla_pequena in fuzz_expresion, so renaming a field there turns the seeds that use it into
    // mere rejections.
    for (const char* e : expresiones)
        escribir(c / "expresion" / ("e" + std::to_string(++n) + ".txt"), e);

    // Cadenas de parámetros de fuzz_f_saca: etiqueta, cadena y límite separados por un 0.
    const std::string parametros[] = {
        std::string("<TABLA \0<TABLA vdctainv><CAMPO codigo>", 39),
        std::string("<CAMPO \0<CAMPO codigo;<TABLA x;\0;", 34),
        std::string("<X \0<X <X >>\0>", 14),
        std::string("<FALTA \0sin etiquetas", 21),
    };
    // Restarting the counter names these files from p1.bin. The strings were built with explicit
    // lengths because the constructor from a plain literal would stop at the first zero. The third
    // splits into "<X ", "<X <X >>" and ">", so the harness passes a limit; the fourth has one
    // separator and takes the two-argument call.
    n = 0;
    for (const auto& p : parametros)
        escribir(c / "f_saca" / ("p" + std::to_string(++n) + ".bin"), p);
    return 0;
}
