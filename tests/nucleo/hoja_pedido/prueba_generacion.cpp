// La generación de la hoja de pedido de punta a punta: un inventario hecho en la prueba, la
// plantilla de la compilación, y la hoja escrita leída de vuelta con nuestro lector (y una
// vez con python3-openpyxl).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "demo/datos_demo.h"
#include "demo/datos_demo_campos.h"
#include "expresion/consulta.h"
#include "hoja/lector_hoja.h"
#include "hoja/plantilla_pedido.h"
#include "nucleo/hoja_pedido/generacion.h"
#include "nucleo/hoja_pedido/generacion_columnas.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/veldranet/veldranet.h"
#include "sesion_prueba.h"
#include "tablas/error.h"
#include "tablas/ruta.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;
using tablas::Tabla;

struct Producto {
    const char* codart;
    const char* nomart;
    const char* grupo;
    double precio;  // precio_a; precio_b a precio_d suben de uno en uno
    double existe;
};

// Códigos con ceros delante, cotas que son prefijo de otros códigos (B, B17, B2), grupos
// cuyo código es prefijo de otro (1 y 10), existencias en cero y negativas.
const Producto productos_base[] = {
    {"0000101", "CAFE MOLIDO 500G", "01", 10.5, 5},
    {"0000102", "Cafe en grano", "01", 20, 0},
    {"B", "AZUCAR REFINADA", "02", 3, -3},
    {"B17", "ARROZ BLANCO", "02", 4, 7},
    {"B2", "HARINA PAN", "03", 5, 2},
    {"C5", "ACEITE MAZEITE", "03", 6, 1},
    {"M", "MOLIDO DE CAFE ESPECIAL", "10", 7, 4},
    {"Z9", "SAL", "1", 8, 9},
};

// An installation ready to generate: the template workbook, a table of companies with one entry,
// its group table and its inventory. Tests then remove or replace pieces of it to provoke each
// situation.
struct Generacion : pruebas::SesionPrueba {
    Generacion() {
        fs::create_directories(carpeta / "instalado/plantilla");
        hoja::generar_plantilla_pedido(carpeta / "instalado/plantilla/pedidox.xlsx");
        fs::create_directories(carpeta / "vn/EMPRESA1");
        auto empresas = Tabla::crear(carpeta / "vn/vdcom.veldra", campos_veldranet("vdcom"));
        // camino holds the folder relative to the one with the company table, and the two tables
        // of that company are created under the same name.
        empresas->agregar({{empresas->indice("empresa"), "Comercial Prueba"},
                           {empresas->indice("camino"), "EMPRESA1"}});
        auto grupos =
            Tabla::crear(carpeta / "vn/EMPRESA1/vdgruinv.dbf", campos_veldranet("vdgruinv"));
        grupos->agregar({{0, "01"}, {1, "Cafés"}});
        inventario(productos_base);
        // The generation starts from this path: through it the company is found, and through the
        // company its inventory.
        sesion->g.c_archifis = carpeta / "vn/vdcom.veldra";
    }

    // Replaces the whole inventory. The array size is deduced from the argument, and the deleted
    // record is added unless the caller declines it.
    template <size_t N>
    void inventario(const Producto (&productos)[N], bool con_borrado = true) {
        // Removing a file that is not there is no error for fs::remove, so the first call, from
        // the constructor, works as well.
        fs::remove(carpeta / "vn/EMPRESA1/vdctainv.dbf");
        auto t = Tabla::crear(carpeta / "vn/EMPRESA1/vdctainv.dbf", campos_veldranet("vdctainv"));
        for (const auto& p : productos) {
            t->agregar({{t->indice("codart"), p.codart},
                        {t->indice("nomart"), p.nomart},
                        {t->indice("grupo"), p.grupo},
                        {t->indice("precio_a"), p.precio},
                        {t->indice("precio_b"), p.precio + 1},
                        {t->indice("precio_c"), p.precio + 2},
                        {t->indice("precio_d"), p.precio + 3},
                        {t->indice("existe_act"), p.existe}});
        }
        if (con_borrado) {
            // Un borrado que pasaría todos los filtros: nunca debe salir.
            uint32_t n = t->agregar({{t->indice("codart"), "0000100"},
                                     {t->indice("nomart"), "CAFE BORRADO"},
                                     {t->indice("grupo"), "01"},
                                     {t->indice("existe_act"), 1.0}});
            // agregar returns the record number, and borrar marks that record as deleted. The
            // expected lists never contain 0000100, although its code, group and stock of 1 would
            // let it through.
            t->borrar(n);
        }
    }

    // Los números de columna de A a F en xsistema.
    void columnas(std::array<int, 6> campos) {
        // An ASSERT inside a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(abrir(*sesion, "xsistema"));
        auto& t = sesion->areas.tabla("xsistema");
        tablas::Asignaciones a;
        // The fields are named campo1 to campo6 while k starts at 0. A missing field is an error
        // here, thanks to indice_obligatorio, and not an assignment to a wrong position.
        for (int k = 0; k < 6; ++k)
            a.emplace_back(t.indice_obligatorio("campo" + std::to_string(k + 1)), campos[k]);
        t.actualizar(1, a);
        // Closed again after writing record 1, so the generation that follows opens the settings
        // by itself.
        f_cerrar(*sesion, "xsistema");
    }

    ResultadoGeneracion generar(ParametrosGeneracion p) {
        // A fixed date makes the default file name predictable: an empty hoy becomes 22 February
        // 2024, and the sheet Lista-20240222. The parameters arrive by value, so the caller's copy
        // keeps its empty date.
        if (p.hoy.vacia()) p.hoy = {2024, 2, 22};
        // Cleared on each run so that a test can compare the complete list of notices with those
        // of this generation.
        interfaz.avisos.clear();
        return generar_hoja_pedido(*sesion, p);
    }
};

// La columna `col` (desde 1) de las filas de datos de la hoja, como texto.
std::vector<std::string> columna_de(const hoja::Hoja& h, uint32_t col) {
    // Starts at row 2 because row 1 has the titles. It reads the text of each cell, so it suits
    // the text columns.
    std::vector<std::string> v;
    for (uint32_t f = 2; f <= h.filas(); ++f)
        v.emplace_back(h.celda(f, col).texto);
    return v;
}

std::vector<std::string> titulos_de(const hoja::Hoja& h) {
    std::vector<std::string> v;
    for (uint32_t c = 1; c <= h.columnas(); ++c)
        v.emplace_back(h.celda(1, c).texto);
    return v;
}

// La consulta entrega los textos con todo el ancho del campo; la tabla, sin los blancos.
tablas::Valor sin_blancos_finales(tablas::Valor v) {
    if (!v.es_texto()) return v;
    std::string t = v.texto();
    // For "SAL  " the last character that is not a blank is at 2, so the erase starts at 3. With
    // nothing but blanks the search returns npos, and npos + 1 wraps to 0, which empties the text.
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

using Codigos = std::vector<std::string>;

// Lo escrito a mano (la línea de órdenes, un guion) da una de las cuatro entradas de la
// lista, sin importar mayúsculas ni blancos; lo demás no es un orden.
TEST(Generacion, OrdenDeLaListaPorSuTexto) {
    // The result is the entry as the list spells it, not as it was typed: "grupo+codigo" comes
    // back with capitals and with blanks around the plus sign. Accents do count, and swapping the
    // two parts gives no value.
    const std::pair<const char*, std::optional<std::string>> casos[] = {
        {"GRUPO + NOMBRE", "GRUPO + NOMBRE"},
        {"grupo+codigo", "GRUPO + CODIGO"},
        {"  nombre ", "NOMBRE"},
        {"Código", std::nullopt},
        {"CODIGO + GRUPO", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [escrito, esperado] : casos)
        EXPECT_EQ(orden_hoja(escrito), esperado) << escrito;
}

TEST(Generacion, FiltrosYOrdenes) {
    struct Caso {
        const char* nombre;
        ParametrosGeneracion p;
        Codigos esperados;  // en el orden de la hoja
    };
    // Starts from the default parameters and lets the lambda change only what the case is about,
    // so each row shows just its own filter.
    auto con = [](auto f) {
        ParametrosGeneracion p;
        f(p);
        return p;
    };
    // Por grupo y nombre: 01 < 02 < 03 < 1 < 10, con el más corto completado con blancos;
    // los nombres por sus códigos de carácter ("CAFE MOLIDO" antes que "Cafe en grano").
    const Codigos todos = {"0000101", "0000102", "B17", "B", "C5", "B2", "Z9", "M"};
    // A code bound compares as many characters as it has: against "B1", B17 is cut to "B1" and
    // enters, while "B2" is greater and stays out. Digits sort before letters, so "solo desde B"
    // drops the codes that start with 0. Swapped bounds are put in order first. In the case with
    // both group filters, the selection 01, 03 and the lower limit 02 must both hold, which leaves
    // group 03.
    const Caso casos[] = {
        {"sin filtros", {}, todos},
        {"solo desde: cota inferior y ninguna superior",
         con([](auto& p) { p.desde = "B"; }),
         {"B17", "B", "C5", "B2", "Z9", "M"}},
        {"solo hasta: la cota B admite B, B17 y B2",
         con([](auto& p) { p.hasta = "B"; }),
         {"0000101", "0000102", "B17", "B", "B2"}},
        {"hasta B1: sobre dos caracteres, B (B y un blanco) entra y B2 no",
         con([](auto& p) { p.hasta = "  B1 "; }),
         {"0000101", "0000102", "B17", "B"}},
        {"de C a M", con([](auto& p) { p.desde = "C", p.hasta = "M"; }), {"C5", "M"}},
        {"de M a C, al revés, es lo mismo",
         con([](auto& p) { p.desde = "M", p.hasta = "C"; }),
         {"C5", "M"}},
        {"palabras en cualquier orden, sin distinguir mayúsculas",
         con([](auto& p) { p.descripcion = " cafe  MOLIDO "; }),
         {"0000101", "M"}},
        {"una palabra por subcadena",
         con([](auto& p) { p.descripcion = "caf"; }),
         {"0000101", "0000102", "M"}},
        {"sin existencia en cero: fuera el 0 y el negativo",
         con([](auto& p) { p.incluir_existencia_cero = false; }),
         {"0000101", "B17", "C5", "B2", "Z9", "M"}},
        {"rango de grupos al revés",
         con([](auto& p) { p.grupo1 = "03", p.grupo2 = "02"; }),
         {"B17", "B", "C5", "B2"}},
        {"selección de grupos: el grupo 1 no es el 10",
         con([](auto& p) { p.grupos = "01  , 1   , "; }),
         {"0000101", "0000102", "Z9"}},
        {"selección del grupo 10: el 1 no está en ella",
         con([](auto& p) { p.grupos = "10  , "; }),
         {"M"}},
        {"selección y rango de grupos a la vez",
         con([](auto& p) { p.grupos = "01  , 03  , ", p.grupo1 = "02"; }),
         {"C5", "B2"}},
        {"GRUPO + CODIGO",
         con([](auto& p) { p.orden = "GRUPO + CODIGO"; }),
         {"0000101", "0000102", "B", "B17", "B2", "C5", "Z9", "M"}},
        {"NOMBRE",
         con([](auto& p) { p.orden = "NOMBRE"; }),
         {"C5", "B17", "B", "0000101", "0000102", "B2", "M", "Z9"}},
        {"por una columna de números, negativos primero",
         con([](auto& p) { p.orden = "dispone, codigo"; }),
         {"B", "0000102", "C5", "B2", "M", "0000101", "B17", "Z9"}},
        {"CODIGO",
         con([](auto& p) { p.orden = "CODIGO"; }),
         {"0000101", "0000102", "B", "B17", "B2", "C5", "M", "Z9"}},
    };
    // One installation serves all the cases, so each generation runs over the salida01 and the
    // workbook of the one before and must replace them.
    Generacion g;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto r = g.generar(c.p);
        // Stops before reading the sheet if the count is wrong, since with zero records there is
        // no file to open.
        ASSERT_EQ(r.registros, long(c.esperados.size()));
        auto h = hoja::leer_hoja_activa(r.archivo);
        // With the default columns the first one is the code. Order matters in this comparison, so
        // it checks the filter and the sort together.
        EXPECT_EQ(columna_de(h, 1), c.esperados);
        // La cuenta del aviso es la de filas de la hoja.
        EXPECT_EQ(g.interfaz.avisos,
                  std::vector<std::string>{"Resultado|Archivo creado exitosamente\r\rRegistros "
                                           "creados: " +
                                           std::to_string(h.filas() - 1)});
        // salida01 se rehace: tiene lo de esta generación y nada de la anterior.
        EXPECT_EQ(Tabla::abrir(r.salida01)->total_registros(), c.esperados.size());
    }
}

TEST(Generacion, SinProductosNoEscribeHoja) {
    Generacion g;
    ParametrosGeneracion p;
    // A name must contain the word once for each time it is asked for. Products 0000101, 0000102
    // and M have a single "cafe", so none of them is left.
    p.descripcion = "cafe cafe";  // cada palabra consume su aparición: ninguno la tiene dos veces
    p.archivo = "nada";
    auto r = g.generar(p);
    EXPECT_EQ(r.registros, 0);
    // The empty path tells the caller that no workbook was written. The work areas must be closed
    // on this early way out too.
    EXPECT_EQ(r.archivo, "");
    EXPECT_EQ(g.interfaz.avisos, std::vector<std::string>{"Aviso|No existe información..."});
    EXPECT_FALSE(fs::exists(g.app("nada.xlsx")));
    EXPECT_FALSE(g.sesion->areas.abierta("archi0"));
    EXPECT_FALSE(g.sesion->areas.abierta("salida01"));
}

TEST(Generacion, ColumnasDeLosAjustesYExistenciaOculta) {
    struct Caso {
        std::array<int, 6> campos;
        bool mostrar_existencia;
        std::vector<std::string> titulos;
    };
    // The numbers stand for 1 CODIGO, 2 NOMBRE, 3 GRUPO, 4 PRECIO, 5 DISPONE and 6 PEDIDO, listed
    // from column A to F. With {2, 1, 5, 6, 4, 3} and the stock hidden, the 5 is skipped and the
    // rest move left: NOMBRE, CODIGO, PEDIDO, PRECIO, GRUPO.
    const Caso casos[] = {
        {{1, 2, 3, 4, 5, 6}, true, {"CODIGO", "NOMBRE", "GRUPO", "PRECIO", "DISPONE", "PEDIDO"}},
        {{5, 6, 4, 3, 2, 1}, true, {"DISPONE", "PEDIDO", "PRECIO", "GRUPO", "NOMBRE", "CODIGO"}},
        // Sin existencia, las otras cinco en su orden, esté dispone en A, en medio o en F.
        {{5, 2, 1, 3, 4, 6}, false, {"NOMBRE", "CODIGO", "GRUPO", "PRECIO", "PEDIDO"}},
        {{2, 1, 5, 6, 4, 3}, false, {"NOMBRE", "CODIGO", "PEDIDO", "PRECIO", "GRUPO"}},
        {{6, 4, 3, 2, 1, 5}, false, {"PEDIDO", "PRECIO", "GRUPO", "NOMBRE", "CODIGO"}},
        // Uno vacío toma su posición, como en la ventana de ajustes.
        {{0, 0, 0, 0, 0, 0}, true, {"CODIGO", "NOMBRE", "GRUPO", "PRECIO", "DISPONE", "PEDIDO"}},
    };
    Generacion g;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulos[0] + "... " + (c.mostrar_existencia ? "con" : "sin"));
        // Written before generating, because the generation takes the column order from the stored
        // settings and not from its parameters.
        g.columnas(c.campos);
        ParametrosGeneracion p;
        p.mostrar_existencia = c.mostrar_existencia;
        // Sorting by name makes C5 the first data row whatever the column order, so the checks
        // below hold for each case.
        p.orden = "NOMBRE";
        auto r = g.generar(p);
        auto h = hoja::leer_hoja_activa(r.archivo);
        EXPECT_EQ(titulos_de(h), c.titulos);
        EXPECT_EQ(r.columnas, c.titulos);
        // Cada columna lleva lo suyo: la primera fila es C5, ACEITE MAZEITE, grupo 03.
        std::map<std::string, hoja::Celda> fila;
        // Cells are filed under their expected title. A column with the right title but the values
        // of another one would then fail below.
        for (uint32_t k = 1; k <= h.columnas(); ++k)
            fila[c.titulos[k - 1]] = h.celda(2, k);
        EXPECT_EQ(fila["CODIGO"].texto, "C5");
        EXPECT_EQ(fila["NOMBRE"].texto, "ACEITE MAZEITE");
        EXPECT_EQ(fila["PRECIO"].numero, 6);
        EXPECT_EQ(fila["PEDIDO"].tipo, hoja::TipoCelda::numero);
        // Checked only when the column exists: operator[] on the map would otherwise create an
        // empty cell and compare that.
        if (c.mostrar_existencia) {
            EXPECT_EQ(fila["DISPONE"].numero, 1);
        }
    }
}

TEST(Generacion, ValoresYTiposDeLaHoja) {
    Generacion g;
    ParametrosGeneracion p;
    // List 3 is precio_c, which for this product is 10.5 + 2 = 12.5. The four lists differ, so
    // reading another one would show.
    p.precio = 3;
    // Equal bounds select a single code, since no other one begins with 0000101.
    p.desde = p.hasta = "0000101";
    auto r = g.generar(p);
    auto h = hoja::leer_hoja_activa(r.archivo);
    ASSERT_EQ(h.filas(), 2u);  // los títulos y un producto
    ASSERT_EQ(h.columnas(), 6u);
    EXPECT_EQ(h.nombre(), "pedido");
    const hoja::Celda codigo = h.celda(2, 1), nombre = h.celda(2, 2), grupo = h.celda(2, 3),
                      precio = h.celda(2, 4), dispone = h.celda(2, 5), pedido = h.celda(2, 6);
    EXPECT_EQ(codigo.tipo, hoja::TipoCelda::texto);
    EXPECT_EQ(codigo.texto, "0000101");           // sin el apóstrofo y con sus ceros
    EXPECT_EQ(nombre.texto, "CAFE MOLIDO 500G");  // sin los blancos del campo
    EXPECT_EQ(grupo.texto, "01");
    EXPECT_EQ(precio.tipo, hoja::TipoCelda::numero);
    EXPECT_EQ(precio.numero, 12.5);  // precio_c
    EXPECT_EQ(dispone.numero, 5);
    EXPECT_EQ(pedido.tipo, hoja::TipoCelda::numero);
    // The order quantity starts as a numeric zero, not as an empty cell or a text.
    EXPECT_EQ(pedido.numero, 0);
}

// The expected structure is computed rather than written down: the same selection is made with the
// query engine, and salida01 must match it in name, type, width, decimals and values.
TEST(Generacion, Salida01TieneLosTiposQueDaLaConsultaDeLasColumnas) {
    // El modelo: la consulta del motor con las seis expresiones de las columnas.
    Generacion g;
    ParametrosGeneracion p;
    p.precio = 2;
    auto r = g.generar(p);
    auto inv = Tabla::abrir(g.carpeta / "vn/EMPRESA1/vdctainv.dbf");
    expresion::Consulta c;
    // The code carries an apostrophe in front in salida01, which makes the column one character
    // wider than codart; the sheet shows it without that mark. precio_b corresponds to the price
    // list 2 asked for above, and the constant 0 lets the engine decide the type of pedido.
    c.columnas = {{"codigo", "\"'\" + codart"}, {"nombre", "nomart"},      {"grupo", "grupo"},
                  {"precio", "precio_b"},       {"dispone", "existe_act"}, {"pedido", "0"}};
    // The same order as the default one of the generation, needed because the rows are compared by
    // position.
    c.orden = {"grupo", "nombre"};
    auto modelo = expresion::seleccionar(*inv, c);
    auto salida = Tabla::abrir(r.salida01);
    ASSERT_EQ(salida->campos().size(), modelo.campos.size());
    for (size_t k = 0; k < modelo.campos.size(); ++k) {
        const auto& a = salida->campos()[k];
        const auto& b = modelo.campos[k];
        EXPECT_TRUE(tablas::iguales_sin_mayusculas(a.nombre, b.nombre)) << a.nombre;
        EXPECT_EQ(a.tipo, b.tipo) << a.nombre;
        EXPECT_EQ(a.ancho, b.ancho) << a.nombre;
        EXPECT_EQ(a.decimales, b.decimales) << a.nombre;
    }
    // The counts must agree before the loop, which indexes both sides. The deleted record of the
    // fixture must be absent from both.
    ASSERT_EQ(salida->total_registros(), modelo.filas.size());
    // Records of a table are numbered from 1 and the rows of the query from 0, hence the i + 1 on
    // one side.
    for (uint32_t i = 0; i < modelo.filas.size(); ++i)
        for (size_t k = 0; k < modelo.campos.size(); ++k)
            EXPECT_EQ(sin_blancos_finales(salida->valor(i + 1, int(k))),
                      sin_blancos_finales(modelo.filas[i][k]))
                << i << "," << k;
}

TEST(Generacion, NombreDelArchivo) {
    Generacion g;
    // The division binds tighter than the additions, so the blanks end up around the finished
    // path. They must be trimmed before the path is used as the folder of the suggested name.
    g.sesion->g.c_mensa = "  " + g.carpeta / "hojas/" + " ";
    fs::create_directories(g.carpeta / "hojas");
    auto inicial = parametros_iniciales(*g.sesion, {2024, 2, 22});
    // The suggestion has no extension; it is added when the file is written, as the next check
    // shows.
    EXPECT_EQ(inicial.archivo, g.carpeta / "hojas/Lista-20240222");
    EXPECT_EQ(g.generar(inicial).archivo, g.carpeta / "hojas/Lista-20240222.xlsx");

    struct Caso {
        std::string archivo, escrito;
    };
    // A relative name is placed in the application folder and an absolute one is respected. The
    // extension is added only where it is missing, so lista.xlsx does not become lista.xlsx.xlsx.
    // Surrounding blanks are removed, and a name of nothing but blanks counts as empty.
    const Caso casos[] = {
        // Vacío: "Lista-" y la fecha, sin carpeta: en la carpeta de trabajo.
        {"   ", g.app("Lista-20240222.xlsx")},
        {"mi_lista", g.app("mi_lista.xlsx")},
        {" hojas2/lista.xlsx ", g.app("hojas2/lista.xlsx")},
        {g.carpeta / "hojas/otra", g.carpeta / "hojas/otra.xlsx"},
    };
    // The folder named in the third case is created beforehand, so the case depends only on how
    // the path is resolved.
    fs::create_directories(g.app("hojas2"));
    for (const auto& c : casos) {
        ParametrosGeneracion p;
        p.archivo = c.archivo;
        EXPECT_EQ(g.generar(p).archivo, c.escrito) << c.archivo;
        EXPECT_TRUE(fs::exists(c.escrito)) << c.escrito;
    }
}

TEST(Generacion, TextoDeGruposRellenoAlAnchoDeGruart) {
    Generacion g;
    const std::string carpeta = g.carpeta / "vn/EMPRESA1/";
    // Each code is trimmed, padded to four characters and followed by a comma and a blank, also
    // the last one; the blank code is skipped. The padding is what keeps group 1 apart from group
    // 10 in the selection filter, where "1   " is not part of "10  ".
    EXPECT_EQ(texto_grupos(carpeta, {"01", " 1 ", "", "ABCD"}), "01  , 1   , ABCD, ");
    EXPECT_EQ(texto_grupos(carpeta, {}), "");
    // Five characters do not fit the field, and the code is rejected rather than cut, as a cut
    // code could name another group.
    EXPECT_THROW(texto_grupos(carpeta, {"ABCDE"}), Error);
}

TEST(Generacion, ErroresDeEjecucionDejanLosAliasCerrados) {
    struct Caso {
        const char* nombre;
        // Receives both the installation and the parameters, because some cases spoil files or
        // settings and others only ask for something impossible.
        std::function<void(Generacion&, ParametrosGeneracion&)> preparar;
    };
    const Caso casos[] = {
        {"sin plantilla",
         [](Generacion& g, auto&) { fs::remove(g.carpeta / "instalado/plantilla/pedidox.xlsx"); }},
        {"inventario sin existe_act",
         [](Generacion& g, auto&) {
             fs::remove(g.carpeta / "vn/EMPRESA1/vdctainv.dbf");
             // A table with the right name but without stock or prices, so that opening it works
             // and the failure comes later, when the missing fields are needed.
             Tabla::crear(g.carpeta / "vn/EMPRESA1/vdctainv.dbf",
                          {{"codart", 'C', 15}, {"nomart", 'C', 50}, {"grupo", 'C', 4}});
         }},
        {"sin inventario",
         [](Generacion& g, auto&) { fs::remove(g.carpeta / "vn/EMPRESA1/vdctainv.dbf"); }},
        {"columnas repetidas",
         [](Generacion& g, auto&) {
             // CODIGO twice would give two columns with the same name, and NOMBRE would be
             // missing.
             g.columnas({1, 1, 3, 4, 5, 6});
         }},
        {"orden por una columna oculta",
         [](Generacion&, auto& p) { p.mostrar_existencia = false, p.orden = "DISPONE"; }},
        {"lista de precios 5", [](Generacion&, auto& p) { p.precio = 5; }},
        {"empresa que no existe", [](Generacion&, auto& p) { p.empresa = "Otra"; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Built anew for each case, inside the loop, because the preparations delete files and
        // change settings that would carry over to the next one.
        Generacion g;
        ParametrosGeneracion p;
        c.preparar(g, p);
        // The failures come at different stages, but each must end the same way: an Error, both
        // work aliases closed and no workbook left behind.
        EXPECT_THROW(g.generar(p), Error);
        EXPECT_FALSE(g.sesion->areas.abierta("archi0"));
        EXPECT_FALSE(g.sesion->areas.abierta("salida01"));
        EXPECT_FALSE(fs::exists(g.app("Lista-20240222.xlsx")));
    }
}

// Datos de demostración con forma de VeldraNet, bastantes para que se informe el avance; la
// hoja, leída también con python3-openpyxl.
TEST(Generacion, DatosDeDemostracionConAvanceYOpenpyxl) {
    struct InterfazAvance : pruebas::InterfazGrabadora {
        void progreso(const std::string& que, long hecho, long total) override {
            // Filed by the text of the phase, keeping the order of the calls within each one,
            // which the check for growing values relies on.
            avance[que].emplace_back(hecho, total);
        }
        std::map<std::string, std::vector<std::pair<long, long>>> avance;
    } interfaz;
    pruebas::SesionPrueba sp;
    // A session of its own over the folders of the fixture, because the one in sp reports to
    // another interface and its progress would not reach this map.
    Sesion s(interfaz, sp.app(""), {sp.carpeta / "instalado"});
    fs::create_directories(sp.carpeta / "instalado/plantilla");
    hoja::generar_plantilla_pedido(sp.carpeta / "instalado/plantilla/pedidox.xlsx");
    OpcionesDemo op;
    op.productos = 2500;
    op.clientes = 1;
    op.imagenes = 0;
    auto demo = crear_datos_demo(sp.carpeta / "vn", op);
    s.g.c_archifis = demo.archifis;
    ParametrosGeneracion p;
    p.hoy = {2024, 2, 22};
    // The company is chosen here by "1" and not by its name as in the other tests.
    p.empresa = "1";
    p.incluir_existencia_cero = false;
    auto r = generar_hoja_pedido(s, p);
    ASSERT_GT(r.registros, 0);

    // El avance de las dos fases: creciente y hasta el total.
    ASSERT_EQ(interfaz.avance.size(), 2u);
    // Each phase reports 0 at the start and its total at the end, with at least one report between
    // them. Equal consecutive values are accepted; going back is not.
    for (const auto& [que, pasos] : interfaz.avance) {
        SCOPED_TRACE(que);
        ASSERT_GE(pasos.size(), 3u);
        EXPECT_EQ(pasos.front().first, 0);
        EXPECT_EQ(pasos.back().first, pasos.back().second);
        for (size_t i = 1; i < pasos.size(); ++i)
            EXPECT_LE(pasos[i - 1].first, pasos[i].first);
    }
    // The totals differ by phase: the selection goes through the 2500 products, while the writing
    // counts only those that passed the stock filter.
    EXPECT_EQ(interfaz.avance["Seleccionando productos..."].back().second, 2500);
    EXPECT_EQ(interfaz.avance["Generando Datos de la Hoja de Cálculo..."].back().second,
              r.registros);

    // Los productos con existencia, ni uno más ni uno menos.
    long con_existencia = 0;
    auto inv = Tabla::abrir(ruta_tabla(demo.carpeta + demo.empresas[0].camino, "vdctainv"));
    int existe = inv->indice("existe_act");
    // Counts independently of the generation, straight from the inventory. The comparison adds 1
    // or 0, so zero and negative stock are left out, and returning true keeps the traversal going
    // to the end.
    inv->recorrer([&](const tablas::Registro& reg) {
        con_existencia += reg.valor(existe).numero() > 0;
        return true;
    });
    EXPECT_EQ(r.registros, con_existencia);

    const std::string guion = sp.carpeta / "leer.py";
    // The script prints four lines: the number of data rows; the titles and whether they are bold;
    // the cell types found in each column, where a mixed column would show more than one letter;
    // and whether each code is a seven-character text that starts with 0.
    std::ofstream(guion) << R"(import sys, openpyxl
hoja = openpyxl.load_workbook(sys.argv[1])["pedido"]
filas = list(hoja.iter_rows())
print(len(filas) - 1)
print(",".join(str(c.value) for c in filas[0]), all(c.font.b for c in filas[0]))
print(",".join("".join(sorted({c.data_type for c in col})) for col in hoja.iter_cols(min_row=2)))
print(all(isinstance(f[0].value, str) and len(f[0].value) == 7 and f[0].value[0] == "0"
          for f in filas[1:]))
)";
    FILE* tubo = ::popen(("/usr/bin/python3 " + guion + " " + r.archivo).c_str(), "r");
    ASSERT_NE(tubo, nullptr);
    std::string salida;
    char b[4096];
    // Reads until fread returns 0. The byte count goes to append because the buffer is not
    // terminated with a null.
    for (size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;)
        salida.append(b, n);
    // pclose waits for the script and returns its status, so a Python error or a missing openpyxl
    // fails here, before the output is compared.
    ASSERT_EQ(::pclose(tubo), 0) << salida;
    // Los códigos son texto con sus ceros; precio, existencia y pedido son números.
    EXPECT_EQ(salida, std::to_string(r.registros) +
                          "\nCODIGO,NOMBRE,GRUPO,PRECIO,DISPONE,PEDIDO True\n"
                          "s,s,s,n,n,n\nTrue\n")
        << salida;
}

}  // namespace
}  // namespace veldra::nucleo
