// Las celdas de un .xlsx por los dos caminos: el escáner propio y expat. Sobre hojas escritas
// a mano con lo que el escáner reconoce (prefijos, referencias, elementos vacíos, tramos,
// blancos, UTF-8) y lo que deja a expat (comentarios, CDATA, DOCTYPE, otras codificaciones,
// XML roto), los dos dan la misma hoja o el mismo mensaje; y el escáner dice si la reconoció.

#include <vector>

#include "hoja/lector_hoja.h"
#include "hoja/lector_xlsx_escaner.h"
#include "lector/comun.h"
#include "lector/fabrica.h"
#include "tablas/error.h"

namespace veldra::hoja::pruebas_lector {
namespace {

// Serves both to replace the part in the book and to point the scanner at it, so it has to be the
// name that Xlsx gives to its first sheet. With another name libro_con_hoja() would replace
// nothing.
const std::string parte_hoja = "xl/worksheets/sheet1.xml";
const std::string decl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string main_t = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string raiz = "<worksheet xmlns=\"" + main_t + "\">";

// Returns the XML of the part and not a book, so the cases can add to it, cut it or convert it
// before libro_con_hoja() packs it.
std::string con_datos(const std::string& datos) {
    return decl + raiz + "<sheetData>" + datos + "</sheetData></worksheet>";
}

std::string libro_con_hoja(const std::string& xml, const std::string& textos = "") {
    Xlsx x;
    x.textos = textos;
    auto partes = x.partes();
    for (auto& p : partes)
        if (p.nombre == parte_hoja) p.datos = xml;
    return zip_de(partes);
}

// La hoja entera como texto ("3x2 A1=N 1 B2=T x ...") o el mensaje con que se rechazó.
std::string resultado(const std::string& libro, LimitesLectura limites, bool solo_expat) {
    // The limits come by value, so setting the flag touches this copy alone and the caller can
    // pass the same limits for both paths.
    limites.celdas_solo_con_expat = solo_expat;
    try {
        Hoja h = leer_hoja_activa_de(libro, "x.xlsx", limites);
        // The size goes first because the loop leaves out empty cells: a D3 that has just a style
        // shows up only in the 4 of "3x4". Two paths that disagreed on the range would otherwise
        // give the same text.
        std::string s = std::to_string(h.filas()) + "x" + std::to_string(h.columnas());
        std::vector<Celda> fila;
        // Rows are asked for from one, while the vector counts from zero, hence the c + 1 below.
        // Each cell with a value is appended as " (row,column)=" followed by mostrar(), for
        // example " (1,2)=L VERDADERO".
        for (std::uint32_t f = 1; f <= h.filas(); ++f) {
            h.leer_fila(f, fila);
            for (std::uint32_t c = 0; c < fila.size(); ++c)
                if (fila[c].tipo != TipoCelda::vacia)
                    s += " (" + std::to_string(f) + "," + std::to_string(c + 1) +
                         ")=" + mostrar(fila[c]);
        }
        return s;
    } catch (const veldra::Error& e) {
        // The prefix keeps a rejection from being mistaken for a sheet, and turning it into text
        // lets the two paths be compared with a single EXPECT_EQ whether they read the book or
        // refuse it. Other exceptions go through and fail the test.
        return std::string("error: ") + e.what();
    }
}

// Si el escáner lee la parte sin dejársela a expat.
bool reconoce(const std::string& libro) {
    // Calls the scanner directly, because leer_hoja_activa_de() gives the same result whichever
    // path did the work. No styles or shared texts are loaded here: the large sheet has t="s"
    // cells and is still expected to return true, so the answer is about the XML and not about the
    // values that the indexes lead to.
    lectura::ZipSeguro zip(libro, "x.xlsx", {});
    std::vector<bool> fechas;
    // The context keeps a pointer to fechas, so the vector has to live as long as the context is
    // in use.
    lectura::ContextoCeldas ctx{&fechas, SistemaFechas::s1900, "Hoja1"};
    ConstructorHoja hoja;
    lectura::CeldasDeHoja celdas(zip, parte_hoja, ctx, hoja);
    return lectura::escanear_celdas(zip, parte_hoja, celdas);
}

// reconocida is what reconoce() must return, separately from the result: a sheet can be read well
// and have false here, because expat took over.
struct Caso {
    const char* descripcion;
    std::string xml;
    bool reconocida;
    std::string esperado;  // "" si basta con que los dos caminos coincidan
};

// Carries the "error: " that resultado() puts in front, besides the start of the reader's own
// message.
const std::string danado = "error: El archivo «x.xlsx» está dañado: ";

// An empty row without cells does not widen the range: the row r="5" of the second case leaves it
// at 2x3. With the prefixed root there is no default namespace, so the plain c for B1 belongs to
// none and is ignored. References are resolved before the _xHHHH_ escapes, which is why
// &#x5F;x0041_ becomes A. A line break inside an attribute is normalised to a space, and "2"
// followed by it is still row 2. The part cut at 150 bytes ends in the middle of a c tag, just
// after its name.
const std::vector<Caso> casos = {
    {"números, tipos y celdas vacías",
     con_datos(R"(<row r="1" spans="1:3"><c r="A1"><v>1.5</v></c><c r="B1" t="b"><v>1</v></c>)"
               R"(<c r="C1" t="e"><v>#N/A</v></c></row><row r="3"><c r="D3" s="2"/></row>)"),
     true, "3x4 (1,1)=N 1.5 (1,2)=L VERDADERO (1,3)=E #N/A"},
    {"elementos vacíos, filas y celdas sin r, <v/> e <is/>",
     con_datos(R"(<row/><row><c/><c t="inlineStr"><is/></c><c t="str"><v/></c></row>)"
               R"(<row r="5" />)"),
     true, "2x3 (2,2)=T  (2,3)=T "},
    {"la raíz con prefijo, y otro prefijo del mismo espacio",
     decl + "<x:worksheet xmlns:x=\"" + main_t + "\" xmlns:y=\"" + main_t +
         "\"><x:sheetData><x:row r=\"1\"><y:c r=\"A1\" t=\"inlineStr\"><x:is><y:t>hola</y:t>"
         "</x:is></y:c><c r=\"B1\"><v>2</v></c></x:row></x:sheetData></x:worksheet>",
     true, "1x1 (1,1)=T hola"},
    {"OOXML estricto con el espacio por omisión",
     decl + "<worksheet xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><sheetData>"
            "<row><c><v>7</v></c></row></sheetData></worksheet>",
     true, "1x1 (1,1)=N 7"},
    {"una celda de otro espacio de nombres no cuenta; atributos con prefijo y xml:space",
     decl + "<worksheet xmlns=\"" + main_t +
         "\" xmlns:o=\"urn:otro\" xmlns:mc=\"urn:mc\" mc:Ignorable=\"o\"><o:cosa a=\"1\"><c>"
         "<v>9</v></c></o:cosa><sheetData><row o:alto=\"2\"><o:c><v>8</v></o:c><c o:c=\"1\" "
         "t=\"inlineStr\"><is><t xml:space=\"preserve\"> a </t></is></c></row></sheetData>"
         "<mergeCells count=\"1\"><mergeCell ref=\"A1:B1\"/></mergeCells></worksheet>",
     true, "1x1 (1,1)=T  a "},
    {"las entidades de XML y las referencias de carácter",
     con_datos(R"(<row><c t="str"><v>a &amp; b &lt;&gt;&quot;&apos; &#65;&#x42;&#x1F600;</v>)"
               R"(</c><c t="inlineStr"><is><t>&#x5F;x0041_ &amp;amp;</t></is></c></row>)"),
     true, "1x2 (1,1)=T a & b <>\"' AB😀 (1,2)=T A &amp;"},
    {"\\r\\n y \\r sueltos quedan como \\n; &#13; es \\r",
     con_datos("<row><c t=\"str\"><v>a\r\nb\rc&#13;\n</v></c></row>"), true,
     "1x1 (1,1)=T a\nb\nc\r\n"},
    {"tramos con formato y fonética, blancos y comillas simples en las etiquetas",
     con_datos("<row>\n  <c\n r='A1'\tt=\"inlineStr\" ><is><r><rPr><b/><sz val=\"11\"/></rPr>"
               "<t>Ne</t></r><r><t>gro</t></r><rPh sb=\"0\" eb=\"1\"><t>X</t></rPh></is></c >\n"
               "</row >\n"),
     true, "1x1 (1,1)=T Negro"},
    {"fórmulas con referencias, compartidas y vacías",
     con_datos(R"(<row><c r="A1"><f>IF(B1&lt;2,"a&amp;b",1)</f><v>3</v></c>)"
               R"(<c r="B1"><f t="shared" ref="B1:B2" si="0"/><v>4</v></c>)"
               R"(<c r="C1" t="str"><f>"x"</f><v>x</v></c></row>)"),
     true, "1x3 (1,1)=N 3 (1,2)=N 4 (1,3)=T x"},
    {"UTF-8 de dos, tres y cuatro bytes, con BOM",
     "\xEF\xBB\xBF" + con_datos("<row><c t=\"inlineStr\"><is><t>Señal € 😀</t></is></c></row>"),
     true, "1x1 (1,1)=T Señal € 😀"},
    {"sin declaración XML y con blancos tras la raíz",
     raiz + "<sheetData><row><c><v>1</v></c></row></sheetData></worksheet>\n\n", true,
     "1x1 (1,1)=N 1"},
    {"una celda que se rechaza: el mensaje es el de expat",
     con_datos(R"(<row><c t="x"><v>1</v></c></row>)"), false,
     danado + "una celda tiene el tipo desconocido «x»."},
    {"un comentario dentro de sheetData", con_datos(R"(<row><!-- hola --><c><v>1</v></c></row>)"),
     false, "1x1 (1,1)=N 1"},
    {"CDATA en un valor", con_datos(R"(<row><c t="str"><v><![CDATA[a<b]]></v></c></row>)"), false,
     "1x1 (1,1)=T a<b"},
    {"una instrucción de proceso", con_datos(R"(<row><?algo x?><c><v>1</v></c></row>)"), false,
     "1x1 (1,1)=N 1"},
    {"un prefijo declarado fuera de la raíz",
     con_datos("<row><z:c xmlns:z=\"" + main_t + "\"><z:v>5</z:v></z:c></row>"), false,
     "1x1 (1,1)=N 5"},
    {"la declaración XML dice ISO-8859-1",
     R"(<?xml version="1.0" encoding="ISO-8859-1"?>)" + raiz +
         "<sheetData><row><c t=\"inlineStr\"><is><t>Se\xF1"
         "al</t></is></c></row></sheetData></worksheet>",
     false, "1x1 (1,1)=T Señal"},
    {"UTF-16 con BOM",
     "\xFF\xFE" + utf16le(raiz + "<sheetData><row><c><v>3</v></c></row></sheetData></worksheet>"),
     false, "1x1 (1,1)=N 3"},
    {"un salto de línea en el valor de un atributo",
     con_datos("<row r=\"2\n\"><c><v>1</v></c></row>"), false, "2x1 (2,1)=N 1"},
    {"un DOCTYPE",
     decl + "<!DOCTYPE worksheet [<!ENTITY a \"b\">]>" + raiz + "<sheetData/></worksheet>", false,
     "error: El archivo «x.xlsx» se rechaza por seguridad: la parte «xl/worksheets/sheet1.xml» "
     "trae una "
     "declaración DOCTYPE, que ninguna parte de un libro lleva."},
    {"una entidad que XML no define", con_datos("\n<row><c t=\"str\"><v>&nbsp;</v></c></row>"),
     false, danado + "el XML de la parte «xl/worksheets/sheet1.xml» está roto en la línea 2."},
    {"etiquetas que no casan", con_datos("<row>\n<c>\n<v>1</c></v></row>"), false,
     danado + "el XML de la parte «xl/worksheets/sheet1.xml» está roto en la línea 3."},
    {"]]> en un texto", con_datos("<row><c t=\"str\"><v>a]]>b</v></c></row>"), false, ""},
    {"UTF-8 inválido: una forma larga", con_datos("<row><c t=\"str\"><v>\xC0\xAF</v></c></row>"),
     false, ""},
    {"UTF-8 inválido: un sustituto", con_datos("<row><c t=\"str\"><v>\xED\xA0\x80</v></c></row>"),
     false, ""},
    {"U+FFFE", con_datos("<row><c t=\"str\"><v>\xEF\xBF\xBE</v></c></row>"), false, ""},
    {"un carácter de control", con_datos("<row><c t=\"str\"><v>a\x01</v></c></row>"), false, ""},
    {"&#0; y &#xD800;", con_datos("<row><c t=\"str\"><v>&#0;&#xD800;</v></c></row>"), false, ""},
    {"algo tras la raíz", con_datos("") + "<otra/>", false, ""},
    {"un atributo repetido", con_datos(R"(<row><c r="A1" r="A1"><v>1</v></c></row>)"), false, ""},
    {"dos prefijos del mismo espacio con el mismo atributo",
     decl + "<worksheet xmlns=\"" + main_t +
         "\" xmlns:a=\"urn:o\" xmlns:b=\"urn:o\"><sheetData><row a:x=\"1\" b:x=\"2\"/>"
         "</sheetData></worksheet>",
     false, ""},
    {"un espacio en el URI de un prefijo (expat lo rechaza)",
     decl + "<worksheet xmlns=\"" + main_t + "\" xmlns:o=\"urn:a b\"><sheetData/></worksheet>",
     false, ""},
    {"un prefijo sin declarar", con_datos(R"(<row><q:c><v>1</v></q:c></row>)"), false, ""},
    {"sin espacio entre atributos", con_datos(R"(<row><c r="A1"t="n"><v>1</v></c></row>)"), false,
     ""},
    {"la parte cortada", con_datos("<row><c><v>1</v></c></row>").substr(0, 150), false, ""},
    {"un gráfico en lugar de una hoja", decl + "<chartsheet xmlns=\"" + main_t + "\"/>", false,
     "error: La hoja activa «Hoja1» del archivo «x.xlsx» es un gráfico y no tiene celdas que "
     "leer."},
};

TEST(EscanerXlsx, LosDosCaminosDanLaMismaHojaOElMismoMensaje) {
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        const std::string libro = libro_con_hoja(caso.xml);
        // The expat path is the yardstick: the other one is compared with it, and the expected
        // text is checked against it alone, which covers both once they are equal.
        const std::string con_expat = resultado(libro, {}, true);
        EXPECT_EQ(resultado(libro, {}, false), con_expat);
        if (!caso.esperado.empty()) {
            EXPECT_EQ(con_expat, caso.esperado);
        }
        // Without this check a scanner that gave up on every sheet would pass the comparison,
        // since both results would then come from expat.
        EXPECT_EQ(reconoce(libro), caso.reconocida);
    }
}

// Una hoja de varios trozos (la de más de 1 MiB se descomprime en otro hilo): las etiquetas,
// las referencias, los \r\n y el UTF-8 quedan partidos entre un trozo y el siguiente en
// algún punto. Los textos compartidos también se leen, en su hilo.
TEST(EscanerXlsx, UnaHojaGrandeSeLeeIgualQueConExpat) {
    // A row takes about 160 bytes, so 3000 rows make about half a MiB and 30000 go well past 1
    // MiB: the two sizes fall on either side of the limit from which another thread decompresses.
    for (int filas : {3000, 30000}) {
        SCOPED_TRACE(filas);
        std::string datos;
        for (int f = 1; f <= filas; ++f) {
            const std::string n = std::to_string(f);
            // The first cell alternates between shared texts 1 and 0, so row 1 gets "b". Column D
            // is written in one row out of seven, with a style and no value: it adds nothing to
            // the listing but makes the range 4 columns wide.
            datos += "<row r=\"" + n + "\" spans=\"1:4\"><c r=\"A" + n + "\" t=\"s\"><v>" +
                     std::to_string(f % 2) + "</v></c><c r=\"B" + n + "\"><v>" + n +
                     ".25</v></c><c r=\"C" + n + "\" t=\"inlineStr\"><is><t>ñ&amp;" + n +
                     "\r\n😀</t></is></c>" + (f % 7 ? "" : "<c r=\"D" + n + "\" s=\"1\"/>") +
                     "</row>\n";
        }
        const std::string libro =
            libro_con_hoja(con_datos(datos), "<si><t>a</t></si><si><t>b</t></si>");
        const std::string con_expat = resultado(libro, {}, true);
        // rfind() with position 0 returns 0 only if the text starts that way. Checking the
        // beginning prevents the test from passing with the same error message on both paths. The
        // \r\n of the cell is already a single \n here.
        EXPECT_EQ(
            con_expat.rfind(std::to_string(filas) + "x4 (1,1)=T b (1,2)=N 1.25 (1,3)=T ñ&1\n😀", 0),
            0u);
        EXPECT_EQ(resultado(libro, {}, false), con_expat);
        EXPECT_TRUE(reconoce(libro));
    }
}

// Una fila con de todo cae en cada posición posible del final del primer trozo de 256 KiB
// que da el zip: cada etiqueta, atributo, referencia, \r\n y carácter de UTF-8 queda partido
// entre dos trozos alguna vez.
TEST(EscanerXlsx, CadaPiezaPartidaEntreDosTrozos) {
    // Mixes the forms a tag can take: single quotes, a tab between name and attribute, blanks
    // before the closing bracket, a self-closed cell. Its number, 9000, is above those of the
    // filler, which ends near row 6900, so no row is repeated.
    const std::string fila =
        "<row r=\"9000\" spans=\"1:3\"><c r=\"A9000\" t=\"inlineStr\">"
        "<is><t xml:space='preserve'>ñ&amp;&#x1F600;\r\n😀</t></is></c>"
        "<c r=\"B9000\" s=\"1\"/><c\tr=\"C9000\" ><f>A1&lt;2</f><v>1.5</v>"
        "</c ></row >";
    std::string relleno;
    // Stops within 600 bytes of the first chunk's end, which leaves space for the header, the test
    // row and some blanks.
    for (int f = 1; relleno.size() < 256 * 1024 - 600; ++f)
        relleno +=
            "<row r=\"" + std::to_string(f) + "\"><c><v>" + std::to_string(f) + "</v></c></row>";
    const std::string cabeza = decl + raiz + "<sheetData>" + relleno;
    // Protects the subtraction below: if the row did not fit before the cut, hasta_el_corte -
    // fila.size() would wrap around, being unsigned, and ask for a huge string.
    ASSERT_LT(cabeza.size() + fila.size(), 256 * 1024u);
    const std::size_t hasta_el_corte = 256 * 1024 - cabeza.size();
    // k is the number of bytes of the row that fall in the second chunk. With k = 0 the row ends
    // exactly at the cut, with k = fila.size() it begins there, and each value in between splits
    // it at another byte. The blanks lie between two rows, where they do not alter the sheet.
    for (std::size_t k = 0; k <= fila.size(); ++k) {
        SCOPED_TRACE(k);
        const std::string blancos(hasta_el_corte - fila.size() + k, ' ');
        const std::string libro =
            libro_con_hoja(cabeza + blancos + fila + "</sheetData></worksheet>");
        const std::string con_expat = resultado(libro, {}, true);
        // Makes sure that the row was read before comparing: B9000 has no value, so the listing
        // goes from column 1 straight to column 3. The ASSERTs end the test at the first k that
        // fails instead of repeating the failure for nearly every position.
        ASSERT_NE(con_expat.find("(9000,1)=T ñ&😀\n😀 (9000,3)=N 1.5"), std::string::npos);
        ASSERT_EQ(resultado(libro, {}, false), con_expat);
        ASSERT_TRUE(reconoce(libro));
    }
}

// Lo que el escáner descomprimió antes de dejar la parte a expat no cuenta dos veces: la
// hoja cabe en el total del archivo aunque se lea dos veces.
TEST(EscanerXlsx, LaSegundaLecturaNoCuentaLaPrimeraEnElTotal) {
    std::string datos;
    for (int f = 1; f <= 50000; ++f)
        datos += "<row><c><v>" + std::to_string(f) + "</v></c></row>";
    // The comment goes after the last row so that the scanner has decompressed almost the whole
    // part by the time it meets it and hands over to expat. At the beginning, the first reading
    // would be too short to matter in the total.
    const std::string xml = con_datos(datos + "<!-- al final -->");
    LimitesLectura limites;
    // One and a half times the part: one reading fits, with half a part to spare for the rest of
    // the book, but two readings counted together would need twice its size and exceed the limit.
    limites.total_descomprimido = xml.size() * 3 / 2;
    const std::string libro = libro_con_hoja(xml);
    // Eight characters are enough to tell the sheet from a rejection, which would begin with
    // "error: ". The next line compares the whole text, using the same limit for both paths.
    EXPECT_EQ(resultado(libro, limites, false).substr(0, 8), "50000x1 ");
    EXPECT_EQ(resultado(libro, limites, false), resultado(libro, limites, true));
}

}  // namespace
}  // namespace veldra::hoja::pruebas_lector
