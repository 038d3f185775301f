// pedidos-veldra demo y empresas, sobre una carpeta de aplicación propia de cada prueba.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ayudantes/orden_prueba.h"
#include "carpeta_temporal.h"
#include "comando_demo.h"
#include "comando_empresas.h"
#include "comando_opciones.h"
#include "demo/datos_demo.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/tablas_propias.h"
#include "tablas/tabla.h"

namespace veldra::app {
namespace {

using pruebas::Resultado;

namespace fs = std::filesystem;
using pruebas::CarpetaTemporal;

// Runs the demo, empresas and opciones commands through pruebas::correr and checks their exit
// status, their exact texts and the files they leave. Each test builds its own Instalacion, a
// temporary folder whose app subfolder is passed to every command. The settings stored there link
// the commands: demo writes them, opciones shows or changes them, and empresas uses them to find
// the company file. The order of calls within a test therefore matters.
struct Instalacion {
    // The body runs after all members are initialised, so c is ready here even though it is
    // declared last.
    Instalacion() { nucleo::crear_origen(c / "app/origen"); }
    // Takes any command function with the signature that correr expects; the wrappers below differ
    // only in which one they pass.
    template <typename F>
    Resultado orden(F f, const std::vector<std::string>& args) {
        return pruebas::correr(f, args, c / "app");
    }
    Resultado demo(const std::vector<std::string>& a) { return orden(comando_demo, a); }
    Resultado empresas(const std::vector<std::string>& a) { return orden(comando_empresas, a); }
    Resultado opciones(const std::vector<std::string>& a) { return orden(comando_opciones, a); }
    std::string app(const std::string& r) const { return c / ("app/" + r); }
    CarpetaTemporal c;
};

bool contiene(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

TEST(ComandoDemo, CreaLosDatosYDejaElProgramaApuntandoAEllos) {
    Instalacion i;
    auto r = i.demo({"--productos", "40"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // No destination was given, so the data go to veldranet-demo inside the application folder.
    // The trailing slash is part of the texts compared below.
    const std::string demo = i.app("veldranet-demo/");
    EXPECT_TRUE(r.salida.starts_with("Datos de demostración creados en " + demo + "\n"))
        << r.salida;
    EXPECT_TRUE(contiene(r.salida,
                         "  1. Distribuidora La Montaña, C.A. (EMPRESA1): 40 productos, "
                         "300 clientes, próximo pedido 00000001\n"))
        << r.salida;
    EXPECT_TRUE(r.salida.ends_with("Clave inicial: DEMO\n")) << r.salida;

    // Without arguments opciones prints the current settings, which shows that demo changed the
    // three paths.
    EXPECT_EQ(i.opciones({}).salida,
              "archifis: " + demo + "vdcom.veldra\nmensa: " + demo + "hojas/\ncimagen: " + demo +
                  "imagenes/\nfiltro: \n"
                  "columnas: Código,Nombre,Grupo,Precio,Existencia,Pedido\n");
    {
        // Cerrada antes de la orden siguiente, que la abre en exclusiva al arrancar.
        auto xcontrol = tablas::Tabla::abrir(i.app("xcontrol.dbf"));
        // Records are numbered from 1 and fields from 0: this is the first record, with the
        // company name in field 0 and its RIF in field 1.
        EXPECT_EQ(xcontrol->leer(1).valor(0).texto(), nucleo::empresa_demo);
        EXPECT_EQ(xcontrol->leer(1).valor(1).texto(), nucleo::rif_demo);
    }
    std::string guardado =
        nucleo::leer_instalacion(i.app("instalacion.ini")).valor("clave_inicial");
    // The password was announced as DEMO but must also be accepted in lower case, and the stored
    // value must not contain it as plain text.
    EXPECT_TRUE(nucleo::verificar_clave("demo", guardado));
    EXPECT_FALSE(contiene(guardado, "DEMO"));

    auto e = i.empresas({});
    ASSERT_EQ(e.estado, 0) << e.errores;
    // The names contain a comma, so they are quoted to stay in one column, and lines end in CR LF.
    EXPECT_EQ(e.salida,
              "POSICION,EMPRESA,CARPETA\r\n"
              "1,\"Distribuidora La Montaña, C.A.\"," +
                  demo + "EMPRESA1/\r\n" + "2,\"Comercializadora Ñandú, S.R.L.\"," + demo +
                  "EMPRESA2/\r\n");
}

TEST(ComandoDemo, SoloReemplazaConForzar) {
    Instalacion i;
    const std::string destino = i.c / "datos";
    ASSERT_EQ(i.demo({destino, "--productos", "5"}).estado, 0);
    fs::remove(destino + "/EMPRESA2/vdctacli.dbf");  // lo que --forzar debe reponer

    auto r = i.demo({destino, "--productos", "5"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, "La carpeta " + destino +
                             " ya existe y tiene archivos. Use --forzar para "
                             "reemplazarla.\n");
    // The deleted table is still missing, so the refused call did not rewrite the data.
    EXPECT_FALSE(fs::exists(destino + "/EMPRESA2/vdctacli.dbf"));

    // Con un usuario ya dado de alta, la clave inicial no sirve: la orden lo advierte.
    tablas::Tabla::abrir(i.app("usuario.dbf"))->agregar({{0, "ANA"}});
    // Same folder as before, now with the option first and a slash at the end. Both spellings must
    // count as one destination; otherwise the output would say the settings pointed elsewhere.
    r = i.demo({"--forzar", destino + "/", "--productos", "5"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(fs::exists(destino + "/EMPRESA2/vdctacli.dbf"));
    EXPECT_FALSE(contiene(r.salida, "apuntaban antes"));  // el mismo destino
    EXPECT_TRUE(contiene(r.salida, "La tabla de usuarios ya tiene usuarios")) << r.salida;

    // The earlier path is reported with a single slash before vdcom.veldra, although the last
    // destination was typed with one at the end.
    r = i.demo({i.c / "otros"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(contiene(r.salida, "Los ajustes apuntaban antes a " + destino + "/vdcom.veldra.\n"))
        << r.salida;
}

TEST(ComandoDemo, ArgumentosRechazadosNoCreanNada) {
    Instalacion i;
    const std::string larga = i.c / std::string(150, 'x');
    struct Caso {
        std::vector<std::string> args;
        int estado;
    };
    // Status 2 marks malformed arguments: a missing value, zero, a negative or too large number,
    // trailing letters, an unknown option or two destinations. The long path is well formed and
    // fails later, hence status 1.
    const Caso casos[] = {
        {{"--productos"}, 2},        {{"--productos", "0"}, 2},
        {{"--productos", "12x"}, 2}, {{"--productos", "1000001"}, 2},
        {{"--productos", "-5"}, 2},  {{"--otra"}, 2},
        {{i.c / "a", i.c / "b"}, 2}, {{larga}, 1},  // la ruta no cabe en los ajustes
    };
    for (const auto& c : casos) {
        auto r = i.demo(c.args);
        EXPECT_EQ(r.estado, c.estado) << c.args[0];
        EXPECT_FALSE(r.errores.empty()) << c.args[0];
    }
    // Checked after all the cases, so that no rejected call left a folder behind, neither the
    // default one nor the one it named.
    EXPECT_FALSE(fs::exists(i.app("veldranet-demo")));
    EXPECT_FALSE(fs::exists(larga));
    EXPECT_FALSE(fs::exists(i.c / "a"));
}

TEST(ComandoEmpresas, Errores) {
    Instalacion i;
    auto r = i.empresas({});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores,
              "Falta indicar en las opciones dónde está el archivo de empresas de VeldraNet "
              "(vdcom.veldra).\n");
    // opciones accepts a path that does not exist; it is empresas that reports it when it tries to
    // use it.
    ASSERT_EQ(i.opciones({"--archifis", i.c / "nada/vdcom.veldra"}).estado, 0);
    r = i.empresas({});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, "No se encuentra el archivo de empresas de VeldraNet: " +
                             i.c / "nada/vdcom.veldra" + ".\n");
    // On failure not even the heading line of the list is printed.
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(i.empresas({"--todas"}).estado, 2);
}

}  // namespace
}  // namespace veldra::app
