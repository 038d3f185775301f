// El lector de .ods con paquetes escritos a mano: el texto de los párrafos (blancos, text:s,
// tabuladores, saltos, tramos, notas y comentarios que no son de la celda), cada clase de
// valor, las repeticiones de celdas y filas (que ensanchan el rango solo con valor o con
// estilo, y no cuando son el formato de una fila o una columna enteras), las celdas cubiertas de
// una combinada, las filas en grupos, la hoja activa de settings.xml y el sistema de fechas 1904.

#include <vector>

#include "hoja/lector_hoja.h"
#include "lector/comun.h"
#include "lector/fabrica_ods.h"

namespace veldra::hoja::pruebas_lector {
namespace {

// Wraps ready-made paragraph markup in a string cell that has no office:string-value, so the
// expected text has to come from the paragraphs themselves. Nothing is escaped here: a caller that
// wants a literal < or & must write it as XML.
std::string texto(const std::string& parrafos) {
    return R"(<table:table-cell office:value-type="string">)" + parrafos + "</table:table-cell>";
}
// The attributes are pasted straight after the element name, so a non-empty value must begin with
// its own space, as in ` table:number-rows-repeated="2"`; without it the tag name and the
// attribute would run together.
std::string fila(const std::string& celdas, const std::string& atributos = "") {
    return "<table:table-row" + atributos + ">" + celdas + "</table:table-row>";
}
// A number with no text:p, so the value can only come from office:value. It must stay above the
// case table, whose initialiser concatenates it: namespace-level objects in one source file are
// built in order of definition.
const std::string uno = R"(<table:table-cell office:value-type="float" office:value="1"/>)";

// One row of the table-driven test. The range and the values are separate expectations because a
// styled blank cell can widen the range without adding a value.
struct CasoOds {
    const char* descripcion;
    std::string filas;
    std::string rango;                  // "FILAS COLUMNAS"
    // The size of this list also serves as the expected count of cells with a value. An empty text
    // still needs its entry, written with nothing after the space, as in "B1=T ".
    std::vector<std::string> esperado;  // "REF=CLASE VALOR" de cada celda con valor
};

// Builds an A1-style reference from a row and a column that both start at 1; column 0 would give
// no letters at all.
std::string ref(std::uint32_t f, std::uint32_t c) {
    std::string letras;
    // Column letters have no zero digit, hence the c - 1 in both the remainder and the division.
    // For c = 28, 27 % 26 = 1 gives B and 27 / 26 = 1 leaves one more turn, which puts A in front:
    // AB. For c = 26, 25 gives Z and 25 / 26 = 0 ends the loop, so no stray A appears.
    for (; c > 0; c = (c - 1) / 26)
        letras.insert(letras.begin(), char('A' + (c - 1) % 26));
    return letras + std::to_string(f);
}

// Todas las celdas con valor del rango, en orden.
std::vector<std::string> con_valor(const Hoja& h) {
    std::vector<std::string> r;
    // One buffer serves all the rows. Were leer_fila to leave values of the previous row in it,
    // they would show up here as extra entries and break the comparison.
    std::vector<Celda> celdas;
    for (std::uint32_t f = 1; f <= h.filas(); ++f) {
        // Rows count from 1 while the buffer counts from 0, hence celdas[c - 1] below. The inner
        // loop relies on leer_fila leaving at least columnas() entries, blank ones included.
        h.leer_fila(f, celdas);
        for (std::uint32_t c = 1; c <= h.columnas(); ++c)
            if (celdas[c - 1].tipo != TipoCelda::vacia)
                r.push_back(ref(f, c) + "=" + mostrar(celdas[c - 1]));
    }
    return r;
}

// Repeat counts are chosen to fill a sheet of 16384 columns by 1048576 rows: 1 + 16383 columns, or
// 1 + 5 + 1048570 rows. In the six-row case plain rows follow the five styled ones, so these
// count: 1 + 5 = 6. In the last case the styled rows run to the end of the table and are dropped,
// while the single styled B2 still gives two columns. Times are fractions of a day counted from
// day 0: PT36H is 1.5, which is noon on 1900-01-01.
const std::vector<CasoOds> casos = {
    {"los blancos del XML se juntan y los de text:s, text:tab y text:line-break quedan",
     fila(texto("<text:p>  a  <text:span>b</text:span><text:s text:c=\"3\"/>c<text:tab/>d"
                "<text:line-break/>e \n</text:p>") +
          texto("<text:p><text:s text:c=\"2\"/>con blancos <text:s/></text:p>")),
     "1 2",
     {"A1=T a b   c\td\ne", "B1=T   con blancos  "}},
    {"varios párrafos son varias líneas; un comentario y una nota no son de la celda",
     fila(texto("<office:annotation><text:p>comentario</text:p></office:annotation>"
                "<text:p>uno<text:note><text:note-citation>1</text:note-citation><text:note-body>"
                "<text:p>nota</text:p></text:note-body></text:note></text:p><text:p>dos</text:p>"
                "<draw:frame><draw:text-box><text:p>dibujo</text:p></draw:text-box></draw:frame>")),
     "1 1",
     {"A1=T uno\ndos"}},
    {"office:string-value manda sobre lo que se muestra; un texto vacío es un texto",
     fila(R"(<table:table-cell office:value-type="string" office:string-value="0000123x">)"
          "<text:p>otro</text:p></table:table-cell>" +
          texto("<text:p/>")),
     "1 2",
     {"A1=T 0000123x", "B1=T "}},
    {"float, percentage y currency son números",
     fila(
         R"(<table:table-cell office:value-type="float" office:value="12.5"><text:p>12,50</text:p></table:table-cell>)"
         R"(<table:table-cell office:value-type="percentage" office:value="0.25"/>)"
         R"(<table:table-cell office:value-type="currency" office:currency="EUR" office:value="-3"/>)"
         R"(<table:table-cell office:value-type="float" office:value="1E-007"/>)"),
     "1 4",
     {"A1=N 12.5", "B1=N 0.25", "C1=N -3", "D1=N 0.0000001"}},
    {"fechas con y sin hora; las horas caen en el día 0 como una serie con formato de hora",
     fila(R"(<table:table-cell office:value-type="date" office:date-value="2024-03-01"/>)"
          R"(<table:table-cell office:value-type="date" office:date-value="2024-12-31T10:30:15"/>)"
          R"(<table:table-cell office:value-type="time" office:time-value="PT10H30M00S"/>)"
          R"(<table:table-cell office:value-type="time" office:time-value="PT36H00M00S"/>)"
          R"(<table:table-cell office:value-type="time" office:time-value="P1DT0H"/>)"),
     "1 5",
     {"A1=D 2024-03-01", "B1=D 2024-12-31T10:30:15", "C1=D 1899-12-31T10:30:00",
      "D1=D 1900-01-01T12:00:00", "E1=D 1900-01-01"}},
    {"lógicos y errores",
     fila(R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"/>)"
          R"(<table:table-cell office:value-type="boolean" office:boolean-value="false"/>)"
          R"(<table:table-cell office:value-type="string" office:string-value="")"
          R"( calcext:value-type="error"><text:p>#DIV/0!</text:p></table:table-cell>)"),
     "1 3",
     {"A1=L VERDADERO", "B1=L FALSO", "C1=E #DIV/0!"}},
    {"sin clase: con texto es un texto; vacía con estilo ensancha el rango, sin estilo no",
     fila("<table:table-cell><text:p>suelto</text:p></table:table-cell><table:table-cell/>"
          R"(<table:table-cell table:style-name="ce1"/>)"
          R"(<table:table-cell table:number-columns-repeated="100"/>)"),
     "1 3",
     {"A1=T suelto"}},
    {"una celda repetida se copia en cada columna y una fila repetida en cada fila",
     fila(
         R"(<table:table-cell office:value-type="float" office:value="7" table:number-columns-repeated="3"/>)" +
         texto("<text:p>x</text:p>")) +
         fila("<table:table-cell/>" +
                  std::string(R"(<table:table-cell office:value-type="string" )"
                              R"(table:number-columns-repeated="2"><text:p>r</text:p>)"
                              "</table:table-cell>"),
              R"( table:number-rows-repeated="2")"),
     "3 4",
     {"A1=N 7", "B1=N 7", "C1=N 7", "D1=T x", "B2=T r", "C2=T r", "B3=T r", "C3=T r"}},
    {"las celdas cubiertas de una combinada ocupan su columna",
     fila(R"(<table:table-cell office:value-type="string" table:number-columns-spanned="2">)"
          "<text:p>a</text:p></table:table-cell><table:covered-table-cell/>" +
          uno),
     "1 3",
     {"A1=T a", "C1=N 1"}},
    {"las filas de cabecera y de grupos cuentan en su orden",
     "<table:table-header-rows>" + fila(texto("<text:p>cabecera</text:p>")) +
         "</table:table-header-rows><table:table-row-group>" + fila(uno) +
         "</table:table-row-group>",
     "2 1",
     {"A1=T cabecera", "A2=N 1"}},
    {"el relleno de LibreOffice hasta la última fila y columna no ensancha el rango",
     fila(uno + R"(<table:table-cell table:number-columns-repeated="16383"/>)") +
         fila(R"(<table:table-cell table:number-columns-repeated="16384"/>)",
              R"( table:number-rows-repeated="1048575")"),
     "1 1",
     {"A1=N 1"}},
    {"filas vacías con estilo repetidas ensanchan el rango, sin guardar celdas",
     fila(uno) +
         fila(R"(<table:table-cell table:style-name="ce1" table:number-columns-repeated="2"/>)"
              R"(<table:table-cell table:number-columns-repeated="16382"/>)",
              R"( table:number-rows-repeated="5")") +
         fila(R"(<table:table-cell table:number-columns-repeated="16384"/>)",
              R"( table:number-rows-repeated="1048570")"),
     "6 2",
     {"A1=N 1"}},
    // Un .xlsx lo guarda como atributo de la fila o de la columna, que no ensancha el rango.
    {"el formato de filas enteras, repetido hasta el final de la fila o de la tabla, no cuenta",
     fila(texto("<text:p>CODIGO</text:p>") +
          R"(<table:table-cell table:style-name="ce1" table:number-columns-repeated="16383"/>)") +
         fila(uno + R"(<table:table-cell table:style-name="ce1"/>)"
                    R"(<table:table-cell table:number-columns-repeated="16382"/>)") +
         fila(R"(<table:table-cell table:style-name="ce1" table:number-columns-repeated="3"/>)"
              R"(<table:table-cell table:number-columns-repeated="16381"/>)",
              R"( table:number-rows-repeated="1048574")"),
     "2 2",
     {"A1=T CODIGO", "A2=N 1"}},
};

// Runs the whole table through the same path: rows to package, package to sheet, sheet to strings.
// The checks are EXPECT, so one failing case does not hide the following ones.
TEST(LectorOds, CadaCasoDaSuRangoYSusCeldas) {
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        Hoja h = leer_hoja_activa_de(ods_de(caso.filas), "x.ods");
        EXPECT_EQ(h.nombre(), "Hoja1");
        // Compared as a single string, so a failure shows both dimensions at once.
        EXPECT_EQ(std::to_string(h.filas()) + " " + std::to_string(h.columnas()), caso.rango);
        EXPECT_EQ(con_valor(h), caso.esperado);
        // con_valor only walks the declared range, so a value stored outside it would go unseen
        // there; the sheet's own count covers that gap. It also confirms that repeated cells count
        // once per copy: three 7s, one x and four r make 8.
        EXPECT_EQ(h.celdas_con_valor(), caso.esperado.size());
    }
}

// Covers the choice of sheet when the requested name matches the second table, the third, none, or
// is not given.
TEST(LectorOds, LaHojaActivaEsLaDeSettingsYSiNoExisteLaPrimera) {
    // Each table has its own name and text, so reading the wrong one fails on both. The requested
    // sheets are not the first, which keeps a real match distinct from the fallback to Portada.
    const std::string tablas = tabla_ods("Portada", fila(texto("<text:p>portada</text:p>"))) +
                               tabla_ods("Pedido", fila(uno + texto("<text:p>pedido</text:p>"))) +
                               tabla_ods("Otra", fila(texto("<text:p>otra</text:p>")));
    struct {
        std::string activa, nombre;
        std::vector<std::string> celdas;
    } casos_activa[] = {
        {"Pedido", "Pedido", {"A1=N 1", "B1=T pedido"}},
        {"Otra", "Otra", {"A1=T otra"}},
        {"No existe", "Portada", {"A1=T portada"}},
        {"", "Portada", {"A1=T portada"}},  // sin settings.xml
    };
    for (const auto& c : casos_activa) {
        // The quotes keep the case with an empty name visible in a failure message.
        SCOPED_TRACE("activa «" + c.activa + "»");
        Ods o;
        o.tablas = tablas;
        o.activa = c.activa;
        Hoja h = leer_hoja_activa_de(o.zip(), "x.ods");
        EXPECT_EQ(h.nombre(), c.nombre);
        // Checking the cells as well as the name catches a reader that takes the name from one
        // table and the contents from another.
        EXPECT_EQ(con_valor(h), c.celdas);
    }
}

// Los elementos se reconocen por su espacio de nombres, no por el prefijo: otros prefijos,
// uno declarado dentro de la hoja y un text:p de otro espacio (que no es un párrafo).
TEST(LectorOds, LosPrefijosSonLosQueDeclareElArchivo) {
    // The text prefix is bound here to an unrelated namespace, while the real paragraph namespace
    // arrives as p, declared on the cell that uses it. A reader that compared prefixes would take
    // "no" and miss "uno".
    const std::string contenido =
        R"(<o:document-content xmlns:o="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
        R"( xmlns:t="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
        R"( xmlns:text="urn:ejemplo:otra-cosa"><o:body><o:spreadsheet>)"
        R"(<t:table t:name="Rara"><t:table-row>)"
        R"(<t:table-cell o:value-type="string" xmlns:p="urn:oasis:names:tc:opendocument:xmlns:text:1.0">)"
        R"(<p:p>uno<p:s p:c="2"/>dos</p:p><text:p>no</text:p></t:table-cell>)"
        R"(<t:table-cell o:value-type="float" o:value="4" t:number-columns-repeated="2"/>)"
        R"(<table:table-cell xmlns:table="urn:ejemplo:otra-cosa"/>)"
        R"(</t:table-row></t:table></o:spreadsheet></o:body></o:document-content>)";
    auto partes = Ods{}.partes();
    // Only the content is swapped; the remaining parts stay as Ods builds them, so the package
    // around it is an ordinary one.
    for (auto& p : partes)
        if (p.nombre == "content.xml") p.datos = contenido;
    Hoja h = leer_hoja_activa_de(zip_de(partes), "x.ods");
    EXPECT_EQ(h.nombre(), "Rara");
    // The p:s element with a count of 2 becomes two blanks between the words, and the paragraph
    // from the other namespace adds neither text nor a line break.
    EXPECT_EQ(con_valor(h), (std::vector<std::string>{"A1=T uno  dos", "B1=N 4", "C1=N 4"}));
    // One text column plus a number repeated twice: 1 + 2 = 3.
    EXPECT_EQ(h.columnas(), 3u);
}

// A bare time has no date of its own, so it shows which day 0 is in force: PT6H is 0.25 of a day
// and lands on 1904-01-01 here, whereas the earlier cases put times under 24 hours on 1899-12-31.
// The full date beside it must come out unchanged.
TEST(LectorOds, ConLaFechaNulaDe1904LasHorasCaenEnSuDiaCero) {
    Ods o;
    // The null date travels in the same string as the table and stands before it, so the setting
    // has already been met when the cells are read in document order.
    o.tablas = R"(<table:calculation-settings><table:null-date table:date-value="1904-01-01"/>)"
               "</table:calculation-settings>" +
               tabla_ods("Hoja1", fila(R"(<table:table-cell office:value-type="time" )"
                                       R"(office:time-value="PT6H"/>)"
                                       R"(<table:table-cell office:value-type="date" )"
                                       R"(office:date-value="1904-01-01"/>)"));
    // The temporary sheet lives until the end of the full expression, and con_valor returns
    // strings of its own, so nothing compared here refers to a destroyed sheet.
    EXPECT_EQ(con_valor(leer_hoja_activa_de(o.zip(), "x.ods")),
              (std::vector<std::string>{"A1=D 1904-01-01T06:00:00", "B1=D 1904-01-01"}));
}

}  // namespace
}  // namespace veldra::hoja::pruebas_lector
