// pedidos-veldra generar sobre los datos de demostración, frente a lo que da leer el
// inventario directamente.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "ayudantes/orden_prueba.h"
#include "carpeta_temporal.h"
#include "comando_demo.h"
#include "comando_generar.h"
#include "hoja/lector_hoja.h"
#include "hoja/plantilla_pedido.h"
#include "nucleo/hoja_pedido/generacion.h"
#include "nucleo/sesion/tablas_propias.h"
#include "tablas/tabla.h"

namespace veldra::app {
namespace {

using pruebas::Resultado;

namespace fs = std::filesystem;
using pruebas::CarpetaTemporal;

// Checks the generated sheet against the inventory table itself. Instalacion prepares the origin
// tables, the template and the demo data, then copies the products into memory; each test works
// out from that copy what must come out, runs the command and reads the sheet back. Since the
// expected values do not come from the generation code, a mistake in its filters, order or prices
// cannot cancel itself out.
struct Producto {
    std::string codart, grupo;
    double precio_c, existe;
};

// Una instalación apuntando a los datos de demostración de 60 productos.
struct Instalacion {
    // The steps depend on one another: the demo command works on an application folder with its
    // origin tables, the inventory exists only after it, and generar needs the template.
    Instalacion() {
        nucleo::crear_origen(c / "app/origen");
        fs::create_directories(c / "app/plantilla");
        hoja::generar_plantilla_pedido(c / "app/plantilla/pedidox.xlsx");
        std::ostringstream out, err;
        // A constructor cannot use ASSERT, so a failure is recorded with ADD_FAILURE and the error
        // text goes with it.
        if (comando_demo({c / "vn", "--productos", "60"}, c / "app", out, err) != 0)
            ADD_FAILURE() << err.str();
        auto inv = tablas::Tabla::abrir(c / "vn/EMPRESA1/vdctainv.dbf");
        // The columns are looked up by name, so their order in the table does not matter.
        // Returning true moves on to the next record.
        inv->recorrer([&](const tablas::Registro& r) {
            productos.push_back({r.valor(inv->indice("codart")).texto(),
                                 r.valor(inv->indice("grupo")).texto(),
                                 r.valor(inv->indice("precio_c")).numero(),
                                 r.valor(inv->indice("existe_act")).numero()});
            return true;
        });
    }
    Resultado generar(const std::vector<std::string>& args) {
        return pruebas::correr(comando_generar, args, c / "app");
    }
    CarpetaTemporal c;
    std::vector<Producto> productos;
};

// La carpeta actual mientras viva: una ruta relativa de la orden se toma de aquí.
struct EnCarpeta {
    explicit EnCarpeta(const std::string& d) : antes(fs::current_path()) {
        fs::create_directories(d);
        fs::current_path(d);
    }
    ~EnCarpeta() { fs::current_path(antes); }
    fs::path antes;
};

TEST(ComandoGenerar, EscribeLaHojaYDiceCuantosProductos) {
    Instalacion i;
    // --archivo relativo es relativo a donde está quien escribe la orden, no a --carpeta.
    Resultado r;
    {
        EnCarpeta aqui(i.c / "aqui");
        r = i.generar({"--archivo", "lista"});
    }
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_FALSE(fs::exists(i.c / "app/lista.xlsx"));
    const std::string hoja = i.c / "aqui/lista.xlsx";
    EXPECT_EQ(r.salida,
              "Archivo creado exitosamente\n\nRegistros creados: 60\nArchivo: " + hoja + "\n");
    EXPECT_EQ(hoja::leer_hoja_activa(hoja).filas(), 61u);

    // Sin --archivo: el nombre con que abre la ventana, en la carpeta de los ajustes.
    r = i.generar({});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const std::string esperado =
        i.c / ("vn/hojas/" + nucleo::nombre_lista(tablas::ahora_local().fecha) + ".xlsx");
    EXPECT_TRUE(r.salida.ends_with("Archivo: " + esperado + "\n")) << r.salida;
    EXPECT_TRUE(fs::exists(esperado));
}

TEST(ComandoGenerar, CadaOpcionLlegaALaGeneracion) {
    Instalacion i;
    std::set<std::string> grupos;
    for (const auto& p : i.productos)
        grupos.insert(p.grupo);
    ASSERT_GE(grupos.size(), 3u);
    const std::string g1 = *grupos.begin(), g2 = *std::next(grupos.begin(), 2);
    const std::string desde = i.productos[5].codart, hasta = i.productos[50].codart;
    // Lo que debe salir, leído del inventario: los códigos (todos de 7 cifras) del rango, de
    // los dos grupos y con existencia, por código.
    std::vector<const Producto*> esperados;
    for (const auto& p : i.productos)
        if (p.codart >= desde && p.codart <= hasta && (p.grupo == g1 || p.grupo == g2) &&
            p.existe > 0)
            esperados.push_back(&p);
    std::sort(esperados.begin(), esperados.end(),
              [](auto* a, auto* b) { return a->codart < b->codart; });
    ASSERT_GE(esperados.size(), 2u);

    auto r = i.generar({"--desde", hasta, "--hasta", desde, "--grupos", g1 + "," + g2,
                        "--solo-con-existencia", "--sin-existencia", "--precio", "c", "--orden",
                        "codigo", "--archivo", i.c / "app/elegidos"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    auto h = hoja::leer_hoja_activa(i.c / "app/elegidos.xlsx");
    ASSERT_EQ(h.columnas(), 5u);
    for (uint32_t k = 1; k <= 5; ++k)
        EXPECT_NE(h.celda(1, k).texto, "DISPONE");
    ASSERT_EQ(h.filas(), esperados.size() + 1);
    for (uint32_t f = 2; f <= h.filas(); ++f) {
        const Producto& p = *esperados[f - 2];
        EXPECT_EQ(h.celda(f, 1).texto, p.codart);
        EXPECT_EQ(h.celda(f, 3).texto, p.grupo);
        EXPECT_EQ(h.celda(f, 4).numero, p.precio_c);
    }
}

TEST(ComandoGenerar, SinProductosSaleConUno) {
    Instalacion i;
    auto r = i.generar({"--descripcion", "NINGUNO-TIENE-ESTO", "--archivo", i.c / "app/vacia"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.salida, "");
    EXPECT_NE(r.errores.find("No existe información..."), std::string::npos) << r.errores;
    EXPECT_FALSE(fs::exists(i.c / "app/vacia.xlsx"));
    // Un grupo más ancho que gruart tampoco es un uso incorrecto: es un dato que no existe.
    EXPECT_EQ(i.generar({"--grupos", "GRUPO-LARGO"}).estado, 1);
}

TEST(ComandoGenerar, UsoIncorrecto) {
    Instalacion i;
    const std::vector<std::vector<std::string>> casos = {
        {"--precio", "E"},     {"--precio", "AB"},
        {"--orden", "PRECIO"}, {"--orden", "GRUPO"},
        {"--desde"},           {"--desconocida"},
        {"lista.xlsx"},        {"--archivo"},
        {"--grupo", "01"},     {"--sin-existencia", "--existencia"},
    };
    for (const auto& args : casos) {
        auto r = i.generar(args);
        EXPECT_EQ(r.estado, 2) << args[0];
        EXPECT_NE(r.errores.find("Uso: pedidos-veldra generar"), std::string::npos) << args[0];
    }
    // Las entradas de la lista de órdenes valen sin distinguir mayúsculas ni blancos.
    EXPECT_EQ(i.generar({"--orden", "grupo+codigo", "--archivo", i.c / "x"}).estado, 0);
}

}  // namespace
}  // namespace veldra::app
