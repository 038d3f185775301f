// pedidos-veldra hoja: la primera línea con el nombre y el rango de la hoja activa y el CSV
// exacto de sus celdas (o de sus clases con --tipos), también con la configuración regional
// española; los rechazos y los usos incorrectos.

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "ayudantes/orden_prueba.h"
#include "carpeta_temporal.h"
#include "comando_hoja.h"

namespace veldra::app {
namespace {

using pruebas::Resultado;

using pruebas::CarpetaTemporal;

// Builds a small xlsx by hand, part by part, so that the raw content of each cell is known, and
// compares the command's output with it character by character. crear_libro and esperado_valores
// go together: a change to a cell has to be reflected in the expected text and in the list of
// types. The locale test reuses both with one far row added, and the last tests cover rejected
// files and wrong arguments.
Resultado ejecutar(const std::vector<std::string>& args) {
    return pruebas::correr(comando_hoja, args);
}

void escribir_zip(const std::string& ruta,
                  const std::vector<std::pair<std::string, std::string>>& partes) {
    int error = 0;
    zip_t* z = zip_open(ruta.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) throw std::runtime_error("zip_open");
    // libzip does not copy these buffers and reads them only in zip_close, so the strings in
    // partes must stay alive and unchanged until then.
    for (const auto& [nombre, datos] : partes)
        zip_file_add(z, nombre.c_str(), zip_source_buffer(z, datos.data(), datos.size(), 0), 0);
    // This is the call that writes the file; errors in the parts added above can surface here.
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
}

// Una hoja con cada clase de celda, un texto con coma y comillas, otro con salto de línea,
// 1E-007, una fila en blanco y una columna sin nombre; `ultima` añade una fila más abajo.
std::string crear_libro(const CarpetaTemporal& c, const std::string& ultima = "") {
    const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string tipo = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string rels = "http://schemas.openxmlformats.org/package/2006/relationships";
    std::string ruta = c / "pedido.xlsx";
    // The parts are chained by relationships: the package points to the workbook, the workbook
    // asks for id "h", and its own relationships resolve that to h.xml and the styles to e.xml. If
    // an id or target changes on one side only, the sheet is no longer found. Style 1 is the
    // second xf, with the built-in date and time format, and it turns 45352.5 into a date.
    escribir_zip(
        ruta,
        {{"_rels/.rels", "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"a\" Type=\"" +
                             tipo +
                             "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
         {"xl/workbook.xml",
          "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + tipo.substr(0, tipo.size() - 1) +
              "\"><sheets><sheet name=\"Pedido 1\" sheetId=\"1\" r:id=\"h\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"h\" Type=\"" + tipo +
              "worksheet\" Target=\"h.xml\"/><Relationship Id=\"e\" Type=\"" + tipo +
              "styles\" Target=\"e.xml\"/></Relationships>"},
         {"xl/e.xml", "<styleSheet xmlns=\"" + ns +
                          "\"><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/></cellXfs>"
                          "</styleSheet>"},
         {"xl/h.xml",
          "<worksheet xmlns=\"" + ns +
              "\"><sheetData>"
              "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>CODIGO</v></c><c r=\"B1\" t=\"str\"><v>NOMBRE"
              "</v></c><c r=\"D1\" t=\"str\"><v>PRECIO</v></c></row>"
              "<row r=\"2\"><c r=\"A2\" t=\"str\"><v>0000123</v></c><c r=\"B2\" t=\"str\"><v>Café "
              "\"fino\", 1 kg</v></c><c r=\"D2\"><v>1E-007</v></c></row>"
              "<row r=\"3\"><c r=\"A3\" t=\"str\"><v>línea 1\nlínea 2</v></c><c r=\"B3\" "
              "t=\"b\"><v>1</v></c><c r=\"C3\" t=\"e\"><v>#DIV/0!</v></c><c r=\"D3\" s=\"1\"><v>"
              "45352.5</v></c></row>"
              "<row r=\"5\"><c r=\"A5\" t=\"b\"><v>0</v></c><c r=\"B5\" s=\"1\"><v>45352</v></c>"
              "<c r=\"C5\"><v>1234567.5</v></c><c r=\"D5\"><v>-0</v></c></row>" +
              ultima + "</sheetData></worksheet>"}});
    return ruta;
}

// 45352 is 2024-03-01 and the .5 is noon; without a fraction only the date is printed, although
// the style is the same. 1E-007 is written without an exponent and -0 loses its sign. Row 4 is not
// in the file but still takes its line of commas. The break inside A3 stays a bare line feed,
// while records end in CRLF.
const std::string esperado_valores =
    "hoja: Pedido 1 filas: 5 columnas: 4\r\n"
    "CODIGO,NOMBRE,,PRECIO\r\n"
    "0000123,\"Café \"\"fino\"\", 1 kg\",,0.0000001\r\n"
    "\"línea 1\nlínea 2\",VERDADERO,#DIV/0!,2024-03-01T12:00:00\r\n"
    ",,,\r\n"
    "FALSO,2024-03-01,1234567.5,0\r\n";

TEST(ComandoHoja, ImprimeLaHojaActivaComoCsv) {
    CarpetaTemporal c;
    auto r = ejecutar({crear_libro(c)});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "");
    EXPECT_EQ(r.salida, esperado_valores);
}

TEST(ComandoHoja, ConTiposImprimeLaClaseDeCadaCelda) {
    CarpetaTemporal c;
    auto r = ejecutar({crear_libro(c), "--tipos"});
    EXPECT_EQ(r.estado, 0);
    // One letter per cell: T text, N number, D date, L logical, E error and V blank. Row 4, absent
    // from the file, appears as all V.
    EXPECT_EQ(r.salida,
              "hoja: Pedido 1 filas: 5 columnas: 4\r\n"
              "T,T,V,T\r\nT,T,V,N\r\nT,L,E,D\r\nV,V,V,V\r\nL,D,N,N\r\n");
}

// Con el locale global en español, un flujo nuevo escribiría 1.234.567,5 y «filas: 1.200».
TEST(ComandoHoja, LaConfiguracionRegionalEspanolaNoCambiaLaSalida) {
    CarpetaTemporal c;
    // Row 1200 widens the range, so rows 6 to 1199 must come out blank; a count above a thousand
    // is also what would show a thousands separator.
    std::string ruta = crear_libro(c, "<row r=\"1200\"><c r=\"A1200\"><v>2.25</v></c></row>");
    // The C functions and the C++ streams take their locale from different places, so both are
    // changed. If the system lacks the Spanish locale, the test stops here instead of passing
    // without checking anything.
    ASSERT_TRUE(std::setlocale(LC_ALL, "es_ES.UTF-8")) << "falta la configuración es_ES.UTF-8";
    // A stream takes the global locale when it is built, so the change has to come before the
    // command runs.
    std::locale anterior = std::locale::global(std::locale("es_ES.UTF-8"));
    auto r = ejecutar({ruta});
    // The locale is restored before the checks, so a failed one cannot leave it changed for the
    // tests that follow.
    std::locale::global(anterior);
    std::setlocale(LC_ALL, "C");
    std::string esperado = esperado_valores;
    // Only the first line differs from the usual text, so everything up to the first CRLF is
    // replaced with the new row count.
    esperado.replace(0, esperado.find("\r\n"), "hoja: Pedido 1 filas: 1200 columnas: 4");
    EXPECT_EQ(r.salida.substr(0, esperado.size()), esperado);
    // The ending measures 19 characters: two blank rows of 5 each and 9 for the last row, counting
    // their CRLF.
    EXPECT_EQ(r.salida.substr(r.salida.size() - 19), ",,,\r\n,,,\r\n2.25,,,\r\n");
    EXPECT_EQ(std::count(r.salida.begin(), r.salida.end(), '\n'), 1 + 1200 + 1);  // y el de A3
}

TEST(ComandoHoja, UnArchivoRechazadoDaSuMensajeYEstadoUno) {
    CarpetaTemporal c;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // command opens the file.
    std::ofstream(c / "nota.xlsx") << "no es una hoja";
    auto r = ejecutar({c / "nota.xlsx"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores,
              "El archivo «nota.xlsx» no es una hoja de cálculo de Excel (xlsx o xls).\n");
}

TEST(ComandoHoja, UnUsoIncorrectoDaEstadoDos) {
    const std::string uso = "Uso: pedidos-veldra hoja ARCHIVO [--tipos]\n";
    struct Caso {
        std::vector<std::string> args;
        std::string errores;
    };
    // The messages are compared whole: first the specific cause, then the usage line. Nothing may
    // reach standard output, where a caller expects CSV.
    for (const auto& caso : std::vector<Caso>{
             {{}, "Falta el archivo de la hoja.\n" + uso},
             {{"a.xlsx", "--formato"}, "Opción desconocida: --formato\n" + uso},
             {{"a.xlsx", "b.xlsx"}, "Sobra el argumento: b.xlsx\n" + uso},
         }) {
        auto r = ejecutar(caso.args);
        EXPECT_EQ(r.estado, 2);
        EXPECT_EQ(r.errores, caso.errores);
        EXPECT_EQ(r.salida, "");
    }
}

}  // namespace
}  // namespace veldra::app
