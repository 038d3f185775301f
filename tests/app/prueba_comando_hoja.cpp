// pedidos-veldra hoja: la primera línea con el nombre y el rango de la hoja activa y el CSV
// exacto de sus celdas (o de sus clases con --tipos), también con la configuración regional
// española; los rechazos y los usos incorrectos. Con el programa de verdad: lo que no se
// puede recorrer (un rango enorme, una FIFO) se rechaza al momento, y hacia una terminal los
// controles de las celdas (y de los textos de `tabla`) se ven escapados, mientras que hacia
// una tubería salen tal cual.

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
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
#include "tablas/tabla.h"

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
    std::ofstream(c / "nota.xlsx") << "no es una hoja";
    auto r = ejecutar({c / "nota.xlsx"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, "El archivo «nota.xlsx» no es una hoja de cálculo (xlsx, xls u ods).\n");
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

// Corre el programa con la salida estándar en una terminal (una pseudoterminal en modo crudo,
// para que los bytes lleguen sin traducir) o en una tubería; los errores van a una tubería.
// El hijo lleva una alarma: una lectura que se cuelga acaba muerta, no colgando la prueba.
Resultado programa(const std::vector<std::string>& args, bool terminal) {
    int salida[2], errores[2];
    if (terminal) {
        if (::openpty(&salida[0], &salida[1], nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty");
        termios t{};
        ::tcgetattr(salida[1], &t);
        ::cfmakeraw(&t);
        ::tcsetattr(salida[1], TCSANOW, &t);
    } else if (::pipe(salida) != 0) {
        throw std::runtime_error("pipe");
    }
    if (::pipe(errores) != 0) throw std::runtime_error("pipe");
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(60);
        ::dup2(salida[1], STDOUT_FILENO);
        ::dup2(errores[1], STDERR_FILENO);
        for (int fd : {salida[0], salida[1], errores[0], errores[1]})
            ::close(fd);
        std::vector<char*> argv{const_cast<char*>(PROGRAMA_PEDIDOS)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(PROGRAMA_PEDIDOS, argv.data());
        ::_exit(127);
    }
    ::close(salida[1]);
    ::close(errores[1]);
    auto leer = [](int fd) {
        std::string r;
        char b[4096];
        ssize_t n;
        // Una pseudoterminal da EIO cuando el otro lado se cierra.
        while ((n = ::read(fd, b, sizeof b)) > 0)
            r.append(b, size_t(n));
        ::close(fd);
        return r;
    };
    Resultado r;
    r.salida = leer(salida[0]);
    r.errores = leer(errores[0]);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    r.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    return r;
}

// Dos celdas que el lector guarda en nada pero que harían escribir 17.179 millones; una FIFO
// sin nadie que escriba, que dejaría la lectura esperando para siempre; una carpeta.
TEST(ComandoHoja, LoQueNoSePuedeRecorrerSeRechazaAlMomento) {
    CarpetaTemporal c;
    const std::string enorme = crear_libro(c,
                                           "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v>"
                                           "</c></row>");
    ASSERT_EQ(::mkfifo((c / "tuberia.xlsx").c_str(), 0600), 0);
    std::filesystem::create_directory(c / "carpeta.xls");
    struct Caso {
        std::string archivo, errores;
    };
    const std::vector<Caso> casos = {
        {enorme,
         "El archivo «pedido.xlsx» se rechaza por seguridad: su rango usado, A1:XFD1048576, "
         "tiene 17.179.869.184 celdas y el tope es de 50.000.000.\n"},
        {c / "tuberia.xlsx",
         "No se puede leer «tuberia.xlsx»: es una tubería con nombre (FIFO), no un archivo.\n"},
        {c / "carpeta.xls", "No se puede leer «carpeta.xls»: es una carpeta, no un archivo.\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        for (const auto& args : {std::vector<std::string>{"hoja", caso.archivo},
                                 std::vector<std::string>{"hoja", caso.archivo, "--tipos"}}) {
            Resultado r = programa(args, false);
            EXPECT_EQ(r.estado, 1);
            EXPECT_EQ(r.salida, "");
            EXPECT_EQ(r.errores, caso.errores);
        }
    }
}

// Una celda con un retorno de carro (que en una terminal reescribiría la línea), un
// tabulador, el control C1 CSI y la marca que invierte el sentido del texto; en una tabla, un
// texto con la secuencia que borra la pantalla. Hacia una tubería salen los mismos bytes que
// da la orden dentro de la prueba; hacia una terminal, escapados, con las mismas comillas.
TEST(ComandoHoja, EnUnaTerminalLosControlesSeVenEscapados) {
    CarpetaTemporal c;
    const std::string libro =
        crear_libro(c,
                    "<row r=\"6\"><c r=\"A6\" t=\"inlineStr\"><is><t>total&#13;pagado\tya\xc2\x9b"
                    "2J\xe2\x80\xae"
                    "dcba</t></is></c><c r=\"B6\" t=\"str\"><v>ñandú, sí</v></c></row>");
    const std::string tabla = c / "textos.dbf";
    tablas::Tabla::crear(tabla, {{"texto", 'C', 20}})->agregar({{0, "\x1b[2Jhola\x7f"}});
    const std::string filas = esperado_valores.substr(esperado_valores.find("\r\n") + 2);
    const std::string cabecera = "hoja: Pedido 1 filas: 6 columnas: 4\r\n";
    std::string filas_a_la_vista = filas;
    const std::string salto = "línea 1\n";
    filas_a_la_vista.replace(filas.find(salto), salto.size(), "línea 1\\n");
    struct Caso {
        std::vector<std::string> args;
        std::string en_tuberia, en_terminal;
    };
    const std::vector<Caso> casos = {
        {{"hoja", libro},
         cabecera + filas +
             "\"total\rpagado\tya\xc2\x9b"
             "2J\xe2\x80\xae"
             "dcba\",\"ñandú, sí\",,\r\n",
         cabecera + filas_a_la_vista +
             "\"total\\rpagado\\tya\\u009B2J\\u202Edcba\",\"ñandú, sí\",,\r\n"},
        {{"tabla", tabla}, "TEXTO\r\n\x1b[2Jhola\x7f\r\n", "TEXTO\r\n\\x1B[2Jhola\\x7F\r\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.args[0]);
        Resultado tuberia = programa(caso.args, false);
        EXPECT_EQ(tuberia.estado, 0) << tuberia.errores;
        EXPECT_EQ(tuberia.salida, caso.en_tuberia);
        Resultado terminal = programa(caso.args, true);
        EXPECT_EQ(terminal.estado, 0) << terminal.errores;
        EXPECT_EQ(terminal.salida, caso.en_terminal);
    }
    EXPECT_EQ(ejecutar({libro}).salida, casos[0].en_tuberia);
}

}  // namespace
}  // namespace veldra::app
