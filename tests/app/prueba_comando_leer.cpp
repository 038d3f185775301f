// pedidos-veldra leer: los conteos y la tabla de una hoja devuelta, los rechazos con su aviso
// y su causa en stderr, y los usos incorrectos.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "ayudantes/orden_prueba.h"
#include "carpeta_temporal.h"
#include "comando_leer.h"
#include "en_hijo.h"
#include "nucleo/pedido/lectura_hoja.h"
#include "nucleo/pedido/lectura_hoja_modelo.h"
#include "nucleo/sesion/tablas_propias.h"
#include "prueba_lectura_hoja_fabrica.h"

namespace veldra::app {
namespace {

using pruebas::Resultado;

using pruebas::CarpetaTemporal;

// The workbooks are built once and shared by the whole suite, and so is the application folder:
// working tables left by one test are still there for the next. A test that looks at those tables
// therefore has to compare a count before and after, not expect a fixed number.
class ComandoLeer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        c_ = new CarpetaTemporal;
        nucleo::crear_origen(*c_ / "app/origen");
        // Each pair is a path and the script lines that fill its sheet `ws`. In pedido.xlsx only
        // A1 (3) and A3 (1) carry an order, A2 leaves the cell empty. In enorme.xlsx two cells are
        // enough to stretch the used range to 16,384 columns by 1,048,576 rows.
        pruebas::escribir_hojas(*c_, {{*c_ / "pedido.xlsx", R"(
ws.append(["CODIGO", "NOMBRE", "GRUPO", "PRECIO", "DISPONE", "PEDIDO"])
ws.append(["A1", "Uno", "G", 1.5, 10, 3])
ws.append(["A2", "Dos", "G", 2, 0, None])
ws.append(["A3", "Tres", "G", 2, 0, 1])
)"},
                                      {*c_ / "sin_pedido.xlsx", R"(
ws.append(["CODIGO", "NOMBRE"])
ws.append(["A1", "Uno"])
)"},
                                      {*c_ / "enorme.xlsx", R"(
ws["XFD1"] = "CODIGO"
ws["XFD1048576"] = 1
)"}});
    }
    static void TearDownTestSuite() { delete c_; }

    static Resultado leer(const std::vector<std::string>& args) {
        return pruebas::correr(comando_leer, args, *c_ / "app");
    }
    static std::string ruta(const std::string& nombre) { return *c_ / nombre; }

    static CarpetaTemporal* c_;
};
CarpetaTemporal* ComandoLeer::c_ = nullptr;

bool contiene(const std::string& texto, std::string_view parte) {
    return texto.find(parte) != std::string::npos;
}

TEST_F(ComandoLeer, MuestraLosConteosYLaTabla) {
    Resultado r = leer({ruta("pedido.xlsx")});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
    // The heading row is not a record, so four rows give 3, and the empty PEDIDO of A2 keeps that
    // product out of the order count, which leaves 2.
    const std::string conteos = "Columnas: 6\nRegistros: 3\nProductos con Pedidos: 2\nTabla: ";
    // These two checks stop the test because the cut below relies on them: it skips the counts by
    // length and drops one last character, taken to be the line break.
    ASSERT_EQ(r.salida.substr(0, conteos.size()), conteos);
    ASSERT_EQ(r.salida.back(), '\n');
    const std::string tabla = r.salida.substr(conteos.size(), r.salida.size() - conteos.size() - 1);
    EXPECT_TRUE(std::filesystem::exists(tabla)) << tabla;
    // En la carpeta de la aplicación: "tabla" y los segundos desde la medianoche, sin ceros
    // delante, y ".dbf".
    const std::string carpeta = *c_ / "app/tabla";
    ASSERT_EQ(tabla.substr(0, carpeta.size()), carpeta);
    ASSERT_EQ(tabla.substr(tabla.size() - 4), ".dbf");
    const std::string segundos = tabla.substr(carpeta.size(), tabla.size() - carpeta.size() - 4);
    // Going to a number and back exposes leading zeros: "00042" would return as "42" and differ.
    // Text that does not start with a number makes stol throw, which also fails the test.
    EXPECT_EQ(segundos, std::to_string(std::stol(segundos)));
    // A day has 86,400 seconds, so the highest valid value is 86399.
    EXPECT_LT(std::stol(segundos), 86400);
}

TEST_F(ComandoLeer, LosRechazosVanAStderrConSuCausa) {
    struct {
        const char* descripcion;
        std::string archivo;
        std::vector<std::string_view> errores;  // en este orden
        bool con_conteos;
    } casos[] = {
        {"un archivo que no existe",
         ruta("no_existe.xlsx"),
         {nucleo::aviso_fallo_lectura, nucleo::mensajes_lectura::sin_resultado,
          "No se encuentra el archivo «no_existe.xlsx»."},
         false},
        {"otra extensión", ruta("pedido.xlsm"), {nucleo::mensajes_lectura::extension}, false},
        {"una hoja que no es de pedido",
         ruta("sin_pedido.xlsx"),
         {"La hoja no es una Hoja-Pedido: le falta la columna PEDIDO."},
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descripcion);
        Resultado r = leer({c.archivo});
        EXPECT_EQ(r.estado, 1);
        // Each search begins where the previous text was found, which is what enforces the order.
        // A text that is missing leaves the position alone, so the remaining ones are still looked
        // for.
        size_t desde = 0;
        for (std::string_view e : c.errores) {
            size_t en = r.errores.find(e, desde);
            EXPECT_NE(en, std::string::npos) << "falta «" << e << "» en:\n" << r.errores;
            desde = en == std::string::npos ? desde : en;
        }
        // Compared with a flag so that both directions are tested: the sheet without PEDIDO is
        // rejected with state 1 but still prints its counts (2 columns, 1 record, 0 orders), while
        // the other two rejections must not print that text.
        EXPECT_EQ(contiene(r.salida, "Columnas: 2\nRegistros: 1\nProductos con Pedidos: 0\n"),
                  c.con_conteos)
            << r.salida;
    }
}

// La misma hoja guardada por LibreOffice en su formato da los mismos conteos.
TEST_F(ComandoLeer, UnaHojaOdsDaLosMismosConteos) {
    // The conversion gets its own folder, with the LibreOffice profile inside it, so it neither
    // depends on nor disturbs the profile of whoever runs the tests.
    CarpetaTemporal c;
    ASSERT_EQ(std::system(("soffice -env:UserInstallation=file://" + c / "perfil" +
                           " --headless --convert-to ods --outdir '" + c.ruta().string() + "' '" +
                           ruta("pedido.xlsx") + "' > '" + c / "libreoffice.log" + "' 2>&1")
                              .c_str()),
              0);
    Resultado r = leer({c / "pedido.ods"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const std::string conteos = "Columnas: 6\nRegistros: 3\nProductos con Pedidos: 2\nTabla: ";
    EXPECT_EQ(r.salida.substr(0, conteos.size()), conteos);
}

// La orden en un hijo con alarma: una lectura que se colgara moriría en vez de colgar la
// prueba (estado 128 + la señal).
Resultado en_hijo(const std::function<Resultado()>& f) {
    // Only text comes back from the child, so the three fields travel in one string separated by
    // NUL characters and are split again below.
    pruebas::Hijo h = pruebas::en_hijo(
        [&] {
            Resultado r = f();
            // The separator has to be the character '\0'; the literal "\0" would be appended as an
            // empty string and the fields would run together.
            return std::to_string(r.estado) + '\0' + r.salida + '\0' + r.errores;
        },
        60);
    // A child killed by its alarm (SIGALRM, 14 on Linux) would give 142, which cannot be confused
    // with the 0, 1 or 2 the tests expect.
    if (!h.bien) return {128 + h.senal, "", h.texto};
    // The first two NULs mark the cuts, so neither the state nor the standard output may contain
    // one; the errors take whatever remains.
    const size_t a = h.texto.find('\0'), b = h.texto.find('\0', a + 1);
    return {std::stoi(h.texto.substr(0, a)), h.texto.substr(a + 1, b - a - 1),
            h.texto.substr(b + 1)};
}

// Counts every entry whose name starts with "tabla", whatever its extension. The folder must
// already exist, since the iterator throws otherwise.
size_t tablas_de_trabajo(const std::string& carpeta) {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        n += e.path().filename().string().starts_with("tabla");
    return n;
}

// Dos celdas en XFD1 y XFD1048576 (antes: 20 s y una tabla de 133 MB) y una FIFO con nombre
// de hoja (antes: esperando para siempre). Se rechazan al momento y sin crear ninguna tabla.
TEST_F(ComandoLeer, LoQueNoSePuedeRecorrerSeRechazaSinCrearTabla) {
    // With no writer at the other end, an ordinary open for reading would block, hence the child
    // process used further down.
    ASSERT_EQ(::mkfifo(ruta("tuberia.xlsx").c_str(), 0600), 0);
    struct {
        std::string archivo, causa;
    } casos[] = {
        {ruta("enorme.xlsx"),
         "El archivo «enorme.xlsx» se rechaza por seguridad: su rango usado, A1:XFD1048576, "
         "tiene 17.179.869.184 celdas y el tope es de 50.000.000.\n"},
        {ruta("tuberia.xlsx"),
         "No se puede leer «tuberia.xlsx»: es una tubería con nombre (FIFO), no un archivo.\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        leer({ruta("pedido.xlsx")});  // que la carpeta exista con sus tablas propias
        // Taken after the good read, which adds a table of its own, so that any difference at the
        // end can only come from the rejected file.
        const size_t antes = tablas_de_trabajo(*c_ / "app");
        Resultado r = en_hijo([&] { return leer({c.archivo}); });
        EXPECT_EQ(r.estado, 1);
        EXPECT_EQ(r.salida, "");
        // The whole text is compared here, not fragments: the two notices and then the cause, with
        // nothing before, between or after them.
        EXPECT_EQ(r.errores,
                  "Aviso del Sistema: " + std::string(nucleo::aviso_fallo_lectura) + "\nAviso: " +
                      std::string(nucleo::mensajes_lectura::sin_resultado) + "\n" + c.causa);
        EXPECT_EQ(tablas_de_trabajo(*c_ / "app"), antes);
    }
}

// State 2 is kept for a badly written order, as opposed to the 1 of a rejected sheet. The cases
// are no file, one file too many, and an option that `hoja` accepts but this order does not.
TEST_F(ComandoLeer, UsoIncorrecto) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {ruta("pedido.xlsx"), ruta("pedido.xlsx")}, {"--tipos"}}) {
        Resultado r = leer(args);
        EXPECT_EQ(r.estado, 2);
        EXPECT_TRUE(contiene(r.errores, "Uso: pedidos-veldra leer HOJA")) << r.errores;
        EXPECT_EQ(r.salida, "");
    }
}

}  // namespace
}  // namespace veldra::app
