// El cambio del nombre del archivo en la ventana de crear el pedido: los avisos en su orden,
// los tres conteos, lo que se muestra, origen1 y el vaciado al tomar el foco.

#include <gtest/gtest.h>

#include "nucleo/pedido/lectura_hoja.h"
#include "nucleo/pedido/lectura_hoja_modelo.h"
#include "prueba_lectura_hoja_fabrica.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

using pruebas::SesionPrueba;

// Gives a notice in the form the recording interface keeps it, title and text joined by a bar. The
// prefix is six bytes long, and the check of mensaje() further down cuts exactly those six.
std::string aviso(std::string_view texto) {
    return "Aviso|" + std::string(texto);
}
// The title differs from that of aviso(): this notice comes from the reading itself, and in the
// failure cases below it is expected before the model's own.
const std::string fallo_sistema = "Aviso del Sistema|" + std::string(aviso_fallo_lectura);

// Las hojas de todos los casos, escritas una vez.
class ModeloLectura : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The folder belongs to the whole suite and is freed in TearDownTestSuite. It has to exist
        // before the list below is built, because hoja() dereferences carpeta_.
        carpeta_ = new pruebas::CarpetaTemporal;
        const std::string cabecera =
            R"(ws.append(["CODIGO", "NOMBRE", "GRUPO", "PRECIO", "DISPONE", "PEDIDO"])
)";
        pruebas::escribir_hojas(
            *carpeta_,
            {
                // Pedidos de 3 y 0,5: cuentan los que pasan de 0.
                {hoja("pedido.xlsx"), cabecera + R"(
ws.append(["A1", "Uno", "G", 1.5, 10, 3])
ws.append(["A2", "Dos", "G", 2, 0, 0])
ws.append(["A3", "Tres", "G", 2, 0, -1])
ws.append(["A4", "Cuatro", "G", 2, 0, 0.5])
ws.append(["A5", "Cinco", "G", 2, 0, None])
)"},
                {hoja("sin_pedidos.xlsx"), cabecera + R"(
ws.append(["A1", "Uno", "G", 1.5, 10, 0])
ws.append(["A2", "Dos", "G", 2, 0, None])
)"},
                // El cliente no pidió el primer producto: sin la fila 2, PEDIDO se salta.
                {hoja("pedido_sin_fila2.xlsx"), cabecera + R"(
ws.append(["A1", "Uno", "G", 1.5, 10, None])
ws.append(["A2", "Dos", "G", 2, 0, 4])
)"},
                {hoja("sin_codigo.xlsx"), R"(
ws.append(["NOMBRE", "PEDIDO"])
ws.append(["Uno", 2])
)"},
                {hoja("pedido_de_texto.xlsx"), cabecera + R"(
ws.append(["A1", "Uno", "G", 1.5, 10, "dos"])
)"},
                {hoja("no_cabe.xlsx"), cabecera + R"(
ws.append(["A1", "Uno", "G", 1.5, 10, 1])
ws.append(["A2", "Dos", "G", 2, 0, 1e15])
)"},
            });
    }
    static void TearDownTestSuite() { delete carpeta_; }
    static std::string hoja(const std::string& nombre) { return *carpeta_ / nombre; }

    SesionPrueba p;
    // Declared after p because it is built from p's session; members are built in order and
    // destroyed in reverse, so the session outlives the model. Each test gets a new pair, with
    // accion back at 1.
    ModeloLecturaHoja m{*p.sesion};
    static pruebas::CarpetaTemporal* carpeta_;
};
pruebas::CarpetaTemporal* ModeloLectura::carpeta_ = nullptr;

struct CasoArchivo {
    const char* descripcion;
    std::string nombre;
    std::vector<std::string> avisos;
    // columnas leaves out the REGISTRO field that the reading adds: six headings give 6, and 5
    // when PEDIDO is skipped for its empty row 2. registros counts every data row, productos just
    // those with an order above 0.
    long columnas, registros, productos;
    // The information shows whenever a table was read, even one that cannot serve as an order; the
    // button also needs a product to order. The sheet without CODIGO has an order of 2, yet
    // expects 0 products and no button.
    bool informacion, boton;
};

TEST_F(ModeloLectura, CadaNombreDaSusAvisosYSusConteos) {
    // Built inside the test and not at namespace level, since hoja() needs the folder that
    // SetUpTestSuite creates.
    const CasoArchivo casos[] = {
        {"una hoja de pedido", hoja("pedido.xlsx"), {}, 6, 5, 2, true, true},
        {"sin productos pedidos",
         hoja("sin_pedidos.xlsx"),
         {aviso(mensajes_lectura::sin_pedidos)},
         6,
         2,
         0,
         true,
         false},
        {"sin la columna PEDIDO",
         hoja("pedido_sin_fila2.xlsx"),
         {aviso(mensajes_lectura::no_es_hoja_pedido("PEDIDO"))},
         5,
         2,
         0,
         true,
         false},
        {"sin la columna CODIGO",
         hoja("sin_codigo.xlsx"),
         {aviso(mensajes_lectura::no_es_hoja_pedido("CODIGO"))},
         2,
         1,
         0,
         true,
         false},
        {"con PEDIDO de texto",
         hoja("pedido_de_texto.xlsx"),
         {aviso(mensajes_lectura::pedido_sin_numeros())},
         6,
         1,
         0,
         true,
         false},
        {"un archivo que no existe",
         hoja("no_existe.xlsx"),
         {fallo_sistema, aviso(mensajes_lectura::sin_resultado)},
         0,
         0,
         0,
         false,
         false},
        {"un fallo después de crear la tabla",
         hoja("no_cabe.xlsx"),
         {fallo_sistema, aviso(mensajes_lectura::sin_tabla)},
         0,
         0,
         0,
         false,
         false},
        {"otra extensión",
         hoja("pedido.xlsm"),
         {aviso(mensajes_lectura::extension)},
         0,
         0,
         0,
         false,
         false},
        {"el selector cancelado", "", {}, 0, 0, 0, false, false},
        {"solo blancos", "   ", {}, 0, 0, 0, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descripcion);
        // Lo que deja la lectura anterior no cuenta para la siguiente.
        m.cambiar_archivo(hoja("pedido.xlsx"));
        // Cleared after the good reading, which leaves 6, 5 and 2 with the button visible. The
        // zeros expected in a failing or blank case therefore prove a reset, not an initial state.
        p.interfaz.avisos.clear();
        m.cambiar_archivo(c.nombre);
        // Compares the whole list, so an extra notice or a changed order fails too.
        EXPECT_EQ(p.interfaz.avisos, c.avisos);
        EXPECT_EQ(m.columnas(), c.columnas);
        EXPECT_EQ(m.registros(), c.registros);
        EXPECT_EQ(m.productos(), c.productos);
        EXPECT_EQ(m.informacion_visible(), c.informacion);
        EXPECT_EQ(m.boton_crear_visible(), c.boton);
        // mensaje() holds the last notice without its title, or nothing if there was none. After a
        // failed reading that is the model's text, not the system one.
        EXPECT_EQ(m.mensaje(), c.avisos.empty() ? "" : c.avisos.back().substr(6));
    }
}

TEST_F(ModeloLectura, LaExtensionEnMayusculasSeAceptaYElNombreSeRecorta) {
    // The copy goes to this test's own folder, so the shared sheets stay as they were.
    std::filesystem::copy_file(hoja("pedido.xlsx"), p.carpeta / "PEDIDO.XLSX");
    // The slash binds tighter than the plus: the path is joined first and the blanks end up around
    // the whole of it.
    m.cambiar_archivo("  " + p.carpeta / "PEDIDO.XLSX" + "  ");
    EXPECT_EQ(p.interfaz.avisos, std::vector<std::string>{});
    EXPECT_EQ(m.archivo(), p.carpeta / "PEDIDO.XLSX");
    EXPECT_EQ(m.productos(), 2);
}

TEST_F(ModeloLectura, LaTablaLeidaQuedaAbiertaComoOrigen1HastaLaLecturaSiguiente) {
    m.cambiar_archivo(hoja("pedido.xlsx"));
    ASSERT_TRUE(p.sesion->areas.abierta(alias_origen));
    // Just the start of the path is compared, because the number that follows depends on the
    // second of the reading and on the names already in use.
    EXPECT_EQ(m.tabla().substr(0, p.app("tabla").size()), p.app("tabla"));
    // All five rows are in the table, including the three that do not count as products.
    EXPECT_EQ(p.sesion->areas.tabla(alias_origen).total_registros(), 5u);
    // Vaciar el nombre no la cierra; leer otro archivo sí, aunque falle.
    m.cambiar_archivo("");
    EXPECT_TRUE(p.sesion->areas.abierta(alias_origen));
    m.cambiar_archivo(hoja("no_existe.xlsx"));
    EXPECT_FALSE(p.sesion->areas.abierta(alias_origen));
    EXPECT_EQ(m.tabla(), "");
    EXPECT_NE(m.causa().find("No se encuentra el archivo «no_existe.xlsx»"), std::string::npos)
        << m.causa();
}

// accion works as a one-time mark: activada() empties the name when it is 1 and leaves it at 0, so
// taking the focus again keeps what was read.
TEST_F(ModeloLectura, AlTomarElFocoConAccion1SeVaciaElNombre) {
    m.activada();  // la ventana empieza con accion 1
    EXPECT_EQ(m.accion(), 0);
    m.cambiar_archivo(hoja("pedido.xlsx"));
    m.activada();  // con accion 0 no cambia nada
    // Still the 2 products of the sheet: reading a file does not set accion back to 1.
    EXPECT_EQ(m.productos(), 2);
    m.accion(1);  // después de escribir un pedido
    m.activada();
    EXPECT_EQ(m.archivo(), "");
    EXPECT_EQ(m.productos(), 0);
    EXPECT_FALSE(m.informacion_visible());
    EXPECT_FALSE(m.boton_crear_visible());
    EXPECT_EQ(m.accion(), 0);
}

}  // namespace
}  // namespace veldra::nucleo
