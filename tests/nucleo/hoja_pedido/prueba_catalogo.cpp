// El catálogo digital sin dibujo: los textos de cada producto, qué productos entran y su
// reparto en páginas.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "nucleo/hoja_pedido/catalogo.h"
#include "nucleo/hoja_pedido/imagen_catalogo.h"
#include "sesion_prueba.h"
#include "tablas/error.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;

// The mask fixes the decimals and the grouping, and the environment supplies the characters: the
// mask is written with a comma and a point in both cases, yet the result changes with the
// separators in force.
TEST(Catalogo, LosImportesLlevanLaMascaraYLosSeparadoresEnVigor) {
    struct Caso {
        double valor;
        const char* mascara;
        const char* con_punto;  // el entorno del arranque
        const char* con_coma;   // tras imprimir el catálogo
    };
    const Caso casos[] = {
        {1234.5, "999,999,999,999.99", "1,234.50", "1.234,50"},
        {1234567.891, "999,999,999,999.99", "1,234,567.89", "1.234.567,89"},
        {0, "999,999,999,999.99", "0.00", "0,00"},
        {-15, "999,999,999,999.99", "-15.00", "-15,00"},
        {12000, "999,999,999,999", "12,000", "12.000"},
    };
    pruebas::SesionPrueba sp;
    Sesion& s = *sp.sesion;
    for (const auto& c : casos)
        EXPECT_EQ(numero_catalogo(s.entorno, c.valor, c.mascara), c.con_punto) << c.valor;
    // This changes the environment of the session in place, so the loop with the point has to run
    // before it. The session variables must follow: c_elpunto then holds the comma and c_lacoma
    // the point.
    poner_coma_decimal(s);
    EXPECT_EQ(s.g.c_elpunto, ",");
    EXPECT_EQ(s.g.c_lacoma, ".");
    for (const auto& c : casos)
        EXPECT_EQ(numero_catalogo(s.entorno, c.valor, c.mascara), c.con_coma) << c.valor;
}

// Una salida01 pequeña con las columnas que se pidan, en ese orden.
struct Salida {
    struct Fila {
        std::string codigo, nombre, grupo;
        double precio, dispone;
    };
    // Writes salida01 in the application folder, which is where the reader without a table
    // argument looks for it later. pedido goes last, so its position is 5 with dispone and 4
    // without.
    Salida(pruebas::SesionPrueba& sp, bool con_dispone, const std::vector<Fila>& filas) {
        std::vector<tablas::DefinicionCampo> campos = {
            {"nombre", 'C', 30}, {"codigo", 'C', 9}, {"grupo", 'C', 6}, {"precio", 'N', 14, 2}};
        if (con_dispone) campos.push_back({"dispone", 'N', 10, 0});
        campos.push_back({"pedido", 'N', 14, 2});
        tabla = tablas::Tabla::crear(sp.app("salida01.dbf"), campos);
        for (const auto& f : filas) {
            tablas::Asignaciones a = {{0, f.nombre}, {1, f.codigo}, {2, f.grupo}, {3, f.precio}};
            // Position 4 is dispone only when that column was added; without it, 4 would be pedido
            // and the stock would land there.
            if (con_dispone) a.push_back({4, f.dispone});
            tabla->agregar(a);
        }
    }
    // Owned here, so the table lives as long as the Salida. Leaving its scope releases it before
    // the file is read by name.
    std::unique_ptr<tablas::Tabla> tabla;
};

TEST(Catalogo, LeeCadaProductoConSuImagenYSusTextos) {
    pruebas::SesionPrueba sp;
    Sesion& s = *sp.sesion;
    const std::string imagenes = sp.carpeta / "imagenes/";
    fs::create_directories(imagenes);
    // The content is not a real picture: what matters to the reader is that a file named after the
    // code exists.
    std::ofstream(imagenes + "0000103.png") << "png";
    s.g.c_cimagen = imagenes;
    // Extensions to try. There is no 0000103.jpg, so the image has to be found through the second
    // one.
    s.g.c_img_compa = "jpg,png";
    s.g.mi_empresa = "Distribuidora Prueba   ";
    Salida salida(sp, true,
                  {{"'0000103", "CAFE MOLIDO 500 G", "ALIM", 1234.5, 1500},
                   {"'0000200", "  JABON AZUL  ", "ASEO", 7, 0}});
    Catalogo c = leer_catalogo(s, *salida.tabla, "Catálogo Digital", "verdad");
    EXPECT_EQ(c.titulo, "Catálogo Digital");
    EXPECT_EQ(c.empresa, "Distribuidora Prueba");
    EXPECT_TRUE(c.con_existencia);
    EXPECT_TRUE(c.por_grupos);  // ALIM, ASEO: en orden de grupo
    ASSERT_EQ(c.productos.size(), 2u);
    const auto& p = c.productos[0];
    // Sin el apóstrofo de la hoja: con él no se encontraría la imagen.
    EXPECT_EQ(p.codigo, "0000103");
    EXPECT_EQ(p.nombre, "CAFE MOLIDO 500 G");
    EXPECT_EQ(p.grupo, "ALIM");
    // Price and stock use different masks: 1234.5 gets two decimals, 1500 gets none, and both get
    // the thousands separator.
    EXPECT_EQ(p.precio, "1,234.50");
    EXPECT_EQ(p.existencia, "1,500");
    EXPECT_EQ(p.imagen, imagenes + "0000103.png");
    EXPECT_EQ(c.productos[1].nombre, "JABON AZUL");
    // Product 0000200 has no file under either extension and receives the replacement image.
    EXPECT_EQ(c.productos[1].imagen, imagen_no_disponible(s));
}

TEST(Catalogo, LaCondicionYElOrdenDeLosGrupos) {
    pruebas::SesionPrueba sp;
    Sesion& s = *sp.sesion;
    Salida salida(
        sp, false,
        {{"'1", "UNO", "B", 5, 0}, {"'2", "DOS", "A", 50, 0}, {"'3", "TRES", "B", 500, 0}});
    // An empty condition selects the three products, as a condition that is true for each record
    // would.
    Catalogo todos = leer_catalogo(s, *salida.tabla, "T", "");
    EXPECT_FALSE(todos.con_existencia);
    EXPECT_EQ(todos.productos.size(), 3u);
    EXPECT_TRUE(todos.productos[0].existencia.empty());
    // B, A, B: los grupos no vienen juntos, así que no hay bandas.
    EXPECT_FALSE(todos.por_grupos);

    // The condition drops UNO, whose price is 5, and leaves A, B. Whether the groups come together
    // is judged on the products that were kept, so por_grupos turns true although the table itself
    // has B, A, B.
    Catalogo caros = leer_catalogo(s, *salida.tabla, "T", "precio > 10");
    ASSERT_EQ(caros.productos.size(), 2u);
    EXPECT_EQ(caros.productos[0].codigo, "2");
    EXPECT_EQ(caros.productos[1].codigo, "3");
    EXPECT_TRUE(caros.por_grupos);  // A, B

    // Two different failures end in Error: an expression that cannot be parsed, and one that is
    // valid but yields text instead of a logical value.
    EXPECT_THROW(leer_catalogo(s, *salida.tabla, "T", "precio >"), Error);
    EXPECT_THROW(leer_catalogo(s, *salida.tabla, "T", "nombre"), Error);  // no es lógica
}

TEST(Catalogo, LaTablaDeTrabajoSinAliasSeLeeDeLaCarpetaYSinColumnasNoSirve) {
    pruebas::SesionPrueba sp;
    Sesion& s = *sp.sesion;
    EXPECT_THROW(leer_catalogo(s, "T", "verdad"), Error);  // no hay salida01
    { Salida salida(sp, true, {{"'1", "UNO", "A", 5, 3}}); }
    Catalogo c = leer_catalogo(s, "T", "verdad");
    ASSERT_EQ(c.productos.size(), 1u);
    EXPECT_EQ(c.productos[0].existencia, "3");

    // The table has codigo, nombre and grupo but no precio, and that one missing column is enough
    // to reject it. dispone, in contrast, may be missing and just leaves the stock empty.
    auto sin_precio = tablas::Tabla::crear(
        sp.carpeta / "otra.dbf", {{"codigo", 'C', 5}, {"nombre", 'C', 5}, {"grupo", 'C', 5}});
    EXPECT_THROW(leer_catalogo(s, *sin_precio, "T", ""), Error);
}

TEST(Catalogo, SoloHayUnFormato) {
    // The format name is compared without case or surrounding blanks; an empty name is an error
    // and not a default.
    EXPECT_NO_THROW(comprobar_formato("rep_catalogo"));
    EXPECT_NO_THROW(comprobar_formato(" REP_CATALOGO "));
    EXPECT_THROW(comprobar_formato("rep_ventas"), Error);
    EXPECT_THROW(comprobar_formato(""), Error);
}

// Los renglones de una página como texto: "A" una banda, "A+" su continuación, "0 1" un
// renglón con esos productos.
std::vector<std::vector<std::string>> dibujo(const std::vector<PaginaCatalogo>& paginas) {
    // Outer list by page, inner list by line, so that an expected layout can be written as
    // literals. The numbers are positions in the product list, starting at 0.
    std::vector<std::vector<std::string>> r;
    for (const auto& p : paginas) {
        r.emplace_back();
        for (const auto& renglon : p) {
            std::string t;
            if (renglon.banda) {
                t = renglon.grupo + (renglon.continuacion ? "+" : "");
            } else {
                for (size_t i : renglon.productos)
                    t += (t.empty() ? "" : " ") + std::to_string(i);
            }
            r.back().push_back(t);
        }
    }
    return r;
}

// One product per letter, with that letter as its group; the other texts stay empty because the
// expected layouts depend on the groups alone.
Catalogo de_grupos(const std::string& grupos, bool por_grupos) {
    Catalogo c;
    c.por_grupos = por_grupos;
    for (char g : grupos)
        c.productos.push_back({"", "", std::string(1, g), "", "", ""});
    return c;
}

TEST(Catalogo, RepartoEnPaginas) {
    // Dos bloques por renglón; en el cuerpo caben tres renglones, o dos y tres bandas.
    const MedidasCatalogo m{2, 10, 3, 1};
    using P = std::vector<std::vector<std::string>>;
    struct Caso {
        const char* nombre;
        std::string grupos;
        bool por_grupos;
        P esperado;
    };
    const Caso casos[] = {
        {"sin productos, una página vacía", "", false, {{}}},
        {"sin grupos, seis por página", "ABABABA", false, {{"0 1", "2 3", "4 5"}, {"6"}}},
        {"un renglón no mezcla grupos", "AB", true, {{"A", "0", "B", "1"}}},
        // B no cabe con su renglón al pie (quedan 3 y hacen falta 4): pasa entero; C sigue
        // en la página siguiente con su banda repetida.
        {"la banda nunca queda sola y el grupo partido repite su banda",
         "AAABCCCC",
         true,
         {{"A", "0 1", "2"}, {"B", "3", "C", "4 5"}, {"C+", "6 7"}}},
    };
    // In the grouped case with eight products, each row takes 3 of the 10 units and each band 1.
    // Page one uses 1 + 3 + 3 = 7. On page two B takes 4 and C another 4, leaving 2, too little
    // for a row, so products 6 and 7 go to page three under a repeated band.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(dibujo(paginar_catalogo(de_grupos(c.grupos, c.por_grupos), m)), c.esperado);
    }
}

TEST(Catalogo, UnaPaginaSinSitioParaUnRenglonEsUnError) {
    // A body of 3 cannot hold a band and its row, which need 1 + 3 = 4. Without bands the same
    // body holds one row of two products, so the last check gets a single page. Zero blocks per
    // row is also an error, since no product could be placed.
    EXPECT_THROW(paginar_catalogo(de_grupos("AB", true), {2, 3, 3, 1}), Error);
    EXPECT_THROW(paginar_catalogo(de_grupos("AB", false), {0, 10, 3, 1}), Error);
    EXPECT_EQ(paginar_catalogo(de_grupos("AB", false), {2, 3, 3, 1}).size(), 1u);
}

}  // namespace
}  // namespace veldra::nucleo
