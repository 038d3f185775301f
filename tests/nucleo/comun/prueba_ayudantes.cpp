/*
 * Checks the small text and lookup helpers: word matching, reading a value out of a tagged string,
 * composing such strings, dictionary phrases and single-value lookups in a table. The text helpers
 * are pure and run from tables of cases. The last two tests need a session with real files, and
 * they also check that the selected alias is the same after a lookup as before it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "nucleo/comun/ayudantes.h"
#include "nucleo/comun/etiquetas.h"
#include "nucleo/sesion/abridor.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

TEST(FCompara, PalabrasConsumidasEnOrden) {
    struct Caso {
        const char* palabras;
        const char* texto;
        bool esperado;
    };
    // Each word uses up the text it matches, so a repeated word needs a second occurrence: "AA AA"
    // fails on "AA" and passes on "AAAA". With "AB BC" on "ABC", AB is taken first and only C
    // remains, so BC is not found. Words may appear in the text in another order, and a blank
    // search matches everything.
    const Caso casos[] = {
        {"", "CUALQUIER COSA", true},
        {"   ", "", true},
        {"cafe molido", "MOLIDO DE CAFE", true},
        {"cafe molido", "CAFE", false},
        {"AA AA", "AA", false},
        {"AA AA", "AAAA", true},
        {"CAFE  MOLIDO", "CAFE MOLIDO", true},
        {"AB BC", "ABC", false},
        {"caf", "Café", true},
        {"ñandú", "PLUMAS DE ÑANDÚ", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f_compara(c.palabras, c.texto), c.esperado) << c.palabras << " / " << c.texto;
}

// Quien busca no teclea los acentos (ni los pone siempre la tabla): las vocales con tilde o
// diéresis valen por las llanas en los dos lados; la ñ no vale por la n.
TEST(FCompara, SinTildesNiDieresis) {
    struct Caso {
        const char* palabras;
        const char* texto;
        bool esperado;
    };
    const Caso casos[] = {
        {"panaderia", "Panadería La Única", true},
        {"cafe", "CAFÉ MOLIDO", true},
        {"CAFÉ", "cafe molido", true},
        {"ACENTUACION", "acentuación", true},
        {"pinguino", "Pingüino", true},
        {"aeiou", "ÁÉÍÓÚ", true},
        {"unica", "única", true},
        {"ÚNICA UNICA", "única", false},  // la vocal llana y la acentuada son una aparición
        {"nino", "Niño", false},
        {"niño", "NINO", false},
        {"ñandu", "ÑANDÚ", true},
        {"te", "té", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f_compara(c.palabras, c.texto), c.esperado) << c.palabras << " / " << c.texto;
}

TEST(FSaca, ExtraeHastaElLimite) {
    const std::string s =
        "<ALIAS archi0><CAMPOS gruart,nomgruart><FILTRO verdad ><AUDIO uno><AUDIO dos>";
    struct Caso {
        const char* etiqueta;
        std::string cadena, esperado;
    };
    // The value runs from the end of the label to the first closing bracket, or to the end of the
    // string if there is none. That is why "saldo > 0" is cut to "saldo ", trailing blank
    // included. The label is matched with its own trailing blank, so "<IZQUIERDA>" gives an empty
    // result, and the first of two equal labels wins.
    const Caso casos[] = {
        {"<ALIAS ", s, "archi0"},
        {"<CAMPOS ", s, "gruart,nomgruart"},
        {"<FILTRO ", s, "verdad "},
        {"<AUDIO ", s, "uno"},
        {"<alias ", s, ""},
        {"<RETORNO ", s, ""},
        {"<IZQUIERDA ", "<IZQUIERDA>", ""},
        {"<MENSAJE ", "<MENSAJE sin cierre", "sin cierre"},
        {"<FILTRO ", "<FILTRO saldo > 0>", "saldo "},
        {"TOCADOS ", "x TOCADOS 01,02>", "01,02"},
        {"<MENSAJE ", "", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f_saca(c.etiqueta, c.cadena), c.esperado) << c.etiqueta << c.cadena;
}

TEST(Componer, UneLineasYPoneValores) {
    // Line breaks and the indentation after them vanish, but blanks inside an inserted value are
    // kept as they are.
    EXPECT_EQ(componer("<A uno>\n\t  <B {X}>\r\n   <C tres>", {{"X", "  dos  "}}),
              "<A uno><B   dos  ><C tres>");
    std::string clientes = cadenas::busqueda_clientes("vendedor = '01'");
    // The trailing blank is part of the extracted filter, so a comparison with the bare condition
    // would fail.
    EXPECT_EQ(f_saca("<FILTRO ", clientes), "vendedor = '01' ");
    EXPECT_EQ(f_saca("<TITULOS ", clientes), "Código,Nombre del Cliente,R.I.F.");
    EXPECT_EQ(f_saca("<TIPOS DE CAMPO ", cadenas::busqueda_articulos()), "CCN");
    EXPECT_EQ(f_saca("TOCADOS ", cadenas::seleccion_grupos("")), "");
    EXPECT_EQ(f_saca("<MENSAJE ", cadenas::pedido_generado(3)),
              "Pedido Generado Exitosamente\rRegistros Creados: 3");
}

TEST(FDdd, FraseDelDiccionario) {
    pruebas::SesionPrueba p;
    std::ofstream(p.app("dicc.txt")) << "<Bienvenida>Hola, bienvenido</Bienvenida><Solo>sin cierre";
    ASSERT_TRUE(abrir(*p.sesion, "xidioma"));
    auto& t = p.sesion->areas.tabla("xidioma");
    // The idioma field of the first record names the dictionary file, looked up in the application
    // folder.
    t.actualizar(1, {{t.indice_obligatorio("idioma"), "dicc.txt"}});
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    EXPECT_EQ(f_ddd(*p.sesion, "Bienvenida"), "Hola, bienvenido");
    EXPECT_EQ(p.sesion->areas.seleccionado(), "xsistema");  // la selección vuelve
    EXPECT_EQ(f_ddd(*p.sesion, "Solo"), "");
    EXPECT_EQ(f_ddd(*p.sesion, "bienvenida"), "");  // las marcas distinguen mayúsculas
    // Pointing the field at a missing file changes the very next answer to an empty string, so the
    // name is read again on each call and a missing file is not an error.
    t.actualizar(1, {{t.indice_obligatorio("idioma"), "no-existe.txt"}});
    EXPECT_EQ(f_ddd(*p.sesion, "Bienvenida"), "");
}

TEST(FObtener, PrimeroEnOrdenOPrimeroGuardado) {
    pruebas::SesionPrueba p;
    {
        // The inner block closes the table before the lookups open it by name.
        auto t =
            tablas::Tabla::crear(p.app("codigos.dbf"), {{"codigo", 'C', 5}, {"valor", 'N', 3}});
        t->agregar({{0, "A10"}, {1, 10}});
        // A1 is stored after A10 but sorts before it, which is what separates the two lookup
        // functions below.
        t->agregar({{0, "A1"}, {1, 1}});
        t->agregar({{0, "B7"}, {1, 7}});
        t->borrar(3);
    }
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    struct Caso {
        bool en_orden;
        tablas::Valor buscado, esperado;
    };
    const Caso casos[] = {
        {true, "A1", 1},     // A1 y A10 empiezan por A1: gana el que ordena primero
        {false, "A1", 10},   // en orden de registros, el guardado primero
        {true, "A1   ", 1},  // rellenado al ancho: exacto
        {false, "A10  ", 10}, {true, "B7", -1},  // solo borrado: el valor por omisión
        {false, "B7", -1},    {true, "", 1},     // vacío iguala a todos
    };
    for (const auto& c : casos) {
        // The default of -1 matches no stored value, so it can only mean that nothing was found.
        tablas::Valor r =
            c.en_orden ? f_obtener(*p.sesion, "codigos", "codigo", c.buscado, "valor", -1)
                       : f_obtener_valor(*p.sesion, "codigos", "codigo", c.buscado, "valor", -1);
        EXPECT_EQ(r.numero(), c.esperado.numero())
            << c.en_orden << " «" << c.buscado.texto() << "»";
        EXPECT_EQ(p.sesion->areas.seleccionado(), "xsistema");
    }
    // The returned value may be an expression and not just a field: A1 is record 2. With a table
    // that does not exist, the next call yields the default instead of throwing.
    EXPECT_EQ(f_obtener(*p.sesion, "codigos", "codigo", "A1", "RECNO()", 0).numero(), 2);
    EXPECT_EQ(f_obtener_valor(*p.sesion, "noexiste", "codigo", "A1", "RECNO()", 0).numero(), 0);
}

}  // namespace
}  // namespace veldra::nucleo
