// La selección múltiple (seleccionar): tablas de trabajo, marcas, búsqueda y resultado.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo/datos_demo.h"
#include "nucleo/busquedas/seleccion.h"
#include "nucleo/comun/etiquetas.h"
#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/veldranet/veldranet.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;

// Grupos con códigos de 6 caracteres, en un orden de registros distinto del de sus nombres.
// Por nombre: 0 Bebidas (10), 1 Cafe y te (03), 2 Enlatados (07), 3 Granos (01).
struct Grupos {
    // Records are added in the order 07, 01, 03, 10, so they become records 1 to 4, while the list
    // sorted by name shows them as 10, 03, 07, 01. List row 0 is therefore record 4 and row 3 is
    // record 2. The tests lean on this mismatch to tell list order from record order.
    Grupos() {
        auto t = tablas::Tabla::crear(p.carpeta / "grupos.dbf",
                                      {{"gruart", 'C', 6}, {"nomgruart", 'C', 20}});
        for (auto [codigo, nombre] : {std::pair{"07", "Enlatados"},
                                      {"01", "Granos"},
                                      {"03", "Cafe y te"},
                                      {"10", "Bebidas"}})
            t->agregar({{0, codigo}, {1, nombre}});
        // Lets go of the new table before the session opens the same file under the alias archi0.
        t.reset();
        f_selecciona(s(), p.carpeta / "grupos.dbf", "archi0");
    }
    Sesion& s() { return *p.sesion; }
    pruebas::SesionPrueba p;
};

// Flattens the listed rows into one string each: the second column, which is the group name,
// followed by an asterisk when the row is marked. One comparison then checks order, content and
// marks together.
std::vector<std::string> nombres(const SeleccionMultiple& m) {
    std::vector<std::string> r;
    for (const auto& f : m.filas())
        r.push_back(f.valores[1].texto() + (f.tocado ? "*" : ""));
    return r;
}

TEST(Seleccion, MarcasYResultado) {
    // Cada acción: "pN" pulsa la fila N, "b:TEXTO" busca, "todo" y "limpiar" los botones.
    struct Caso {
        const char* que;
        // The selection string handed in when opening; each code has to carry its padding to 6
        // characters.
        std::string tocados;
        std::vector<std::string> acciones;
        // What saving must return: codes padded to 6, each followed by a comma and a space, the
        // last one included.
        std::string guardado;
    } casos[] = {
        {"sin marcas", "", {}, ""},
        {"el orden es el de los registros, no el de la lista",
         "",
         {"p0", "p2"},
         "07    , 10    , "},
        {"pulsar dos veces desmarca", "", {"p0", "p0"}, ""},
        {"limpiar solo toca lo listado", "", {"p1", "p2", "b:enlat", "limpiar", "b:"}, "03    , "},
        {"todo solo marca lo listado", "", {"b:GRA", "todo"}, "01    , "},
        {"todo con la lista completa", "", {"todo"}, "07    , 01    , 03    , 10    , "},
        {"sin filas nada cambia", "01    , ", {"b:zzz", "todo", "limpiar", "p0"}, "01    , "},
        {"marcas previas", "01    , 07    , ", {}, "07    , 01    , "},
        {"marcas previas que se quitan", "01    , 07    , ", {"p3"}, "07    , "},
        // Se busca el valor con sus blancos finales: sin ellos no marca nada.
        {"marcas previas sin rellenar", "01, 07, ", {}, ""},
    };
    // Each case builds its own session and tables, so marks left by one case cannot reach the
    // next.
    for (const auto& c : casos) {
        Grupos g;
        SeleccionMultiple m(g.s(), cadenas::seleccion_grupos(c.tocados));
        for (const auto& a : c.acciones) {
            if (a[0] == 'p')
                m.pulsar(size_t(std::stoi(a.substr(1))));
            else if (a.starts_with("b:"))
                m.buscar(a.substr(2));
            else if (a == "todo")
                m.seleccionar_todo();
            else
                m.limpiar_seleccion();
        }
        EXPECT_EQ(m.guardar_seleccion(), c.guardado) << c.que;
        // Saving also closes the selection.
        EXPECT_FALSE(m.abierta()) << c.que;
    }
}

TEST(Seleccion, ReabrirConLoGuardadoMarcaLoMismoYEscNoCambiaNada) {
    Grupos g;
    std::string guardado;
    {
        SeleccionMultiple m(g.s(), cadenas::seleccion_grupos(""));
        m.pulsar(1);
        m.pulsar(3);
        guardado = m.guardar_seleccion();
    }
    // Row 1 is record 3 (03) and row 3 is record 2 (01), so the saved string starts with 01
    // although 03 was pressed first.
    EXPECT_EQ(guardado, "01    , 03    , ");
    SeleccionMultiple m(g.s(), cadenas::seleccion_grupos(guardado));
    EXPECT_EQ(nombres(m),
              (std::vector<std::string>{"Bebidas", "Cafe y te*", "Enlatados", "Granos*"}));
    m.pulsar(0);
    // By now all the rows are marked, yet closing must still return the string the selection was
    // opened with.
    m.seleccionar_todo();
    EXPECT_EQ(m.cerrar(), guardado);  // Esc: lo que llegó, tal cual
}

TEST(Seleccion, LaMarcaSeVeEnLaColumnaYLasBusquedasLaConservan) {
    Grupos g;
    SeleccionMultiple m(g.s(), cadenas::seleccion_grupos(""));
    // Two columns come from the source table; the third is the mark, added by the selection as a
    // logical field.
    ASSERT_EQ(m.columnas().size(), 3u);
    EXPECT_EQ(m.columnas()[2].campo, "TOCADO");
    EXPECT_EQ(m.columnas()[2].definicion.tipo, 'L');
    m.pulsar(2);  // Enlatados
    EXPECT_EQ(m.filas()[2].valores[2], tablas::Valor(true));
    // The text matches the code column here, so the search is not limited to the name.
    m.buscar("07");
    ASSERT_EQ(m.filas().size(), 1u);
    EXPECT_TRUE(m.filas()[0].tocado);
    EXPECT_EQ(m.filas()[0].valores[2], tablas::Valor(true));  // la columna también
    // Row 0 is now Enlatados, the only row listed, so this press removes the mark set earlier
    // through row 2. The full list afterwards must show no asterisk, which proves that both
    // presses reached the same record.
    m.pulsar(0);
    m.buscar("");
    EXPECT_EQ(nombres(m),
              (std::vector<std::string>{"Bebidas", "Cafe y te", "Enlatados", "Granos"}));
}

TEST(Seleccion, TablasDeTrabajoEnLaCarpetaDeTrabajo) {
    Grupos g;
    // Restos de otra vez, con un memo y en mayúsculas: se reemplazan sin preguntar.
    std::ofstream(g.p.app("archi0_01.dbf")) << "no es una tabla";
    std::ofstream(g.p.app("ARCHI0_01.FPT")) << "ni esto un memo";
    tablas::Tabla::crear(g.p.app("archi0_02.dbf"), {{"otra", 'N', 3}});
    ASSERT_TRUE(abrir(g.s(), "xsistema"));  // el llamador tenía otra seleccionada
    {
        SeleccionMultiple m(g.s(), cadenas::seleccion_grupos(""));
        EXPECT_TRUE(g.s().areas.abierta("archi0_01"));
        EXPECT_TRUE(g.s().areas.abierta("archi0_02"));
        m.pulsar(0);  // Bebidas, el registro 4
        // The press is discarded in the result because the selection was opened with an empty
        // string.
        EXPECT_EQ(m.cerrar(), "");
    }
    EXPECT_FALSE(g.s().areas.abierta("archi0_01"));
    EXPECT_FALSE(g.s().areas.abierta("archi0_02"));
    // The alias left selected is the source table, not xsistema, which was selected before the
    // selection was opened.
    EXPECT_EQ(g.s().areas.seleccionado(), "archi0");
    EXPECT_FALSE(fs::exists(g.p.app("ARCHI0_01.FPT")));

    // Quedan en disco: la completa en el orden del origen, la vista en el de la lista, y la
    // marca en las dos.
    auto completa = tablas::Tabla::abrir(g.p.app("archi0_01.dbf"));
    std::vector<std::string> campos;
    for (const auto& c : completa->campos())
        campos.push_back(c.nombre);
    EXPECT_EQ(campos, (std::vector<std::string>{"GRUART", "NOMGRUART", "TOCADO"}));
    ASSERT_EQ(completa->total_registros(), 4u);
    EXPECT_EQ(completa->leer(1).valor(0).texto(), "07");
    // The mark on Bebidas stays in the table on disk even though closing returned an empty string:
    // closing drops the result, not the working data.
    EXPECT_EQ(completa->leer(4).valor(2), tablas::Valor(true));
    EXPECT_EQ(completa->leer(1).valor(2), tablas::Valor(false));

    auto vista = tablas::Tabla::abrir(g.p.app("archi0_02.dbf"));
    ASSERT_EQ(vista->campos().size(), 4u);
    EXPECT_EQ(vista->campos()[3].nombre, "REGISTRO");
    std::vector<double> registros;
    vista->recorrer([&](const tablas::Registro& r) {
        registros.push_back(r.valor(3).numero());
        return true;
    });
    // REGISTRO links each row of the view to its record in the complete table. View row 1 holds 4,
    // which is Bebidas, so a press on the first row has to reach record 4 there.
    EXPECT_EQ(registros, (std::vector<double>{4, 3, 1, 2}));
    EXPECT_EQ(vista->leer(1).valor(2), tablas::Valor(true));
}

TEST(Seleccion, UnaCadenaQueNoSirveNoDejaTablasAbiertas) {
    Grupos g;
    std::string mala = cadenas::seleccion_grupos("");
    // The 20 is the exact length of the text being replaced, so both must change together. If the
    // text were not found, replace would throw out_of_range here and the test would stop before
    // reaching the constructor. The new field name does not exist in the table.
    mala.replace(mala.find("<ORDENADO nomgruart>"), 20, "<ORDENADO nombre>");
    // When a constructor throws, the destructor of that object does not run, so the working tables
    // have to be closed by some other route. The source table belongs to the caller and must stay
    // open.
    EXPECT_THROW(SeleccionMultiple(g.s(), mala), Error);
    EXPECT_FALSE(g.s().areas.abierta("archi0_01"));
    EXPECT_FALSE(g.s().areas.abierta("archi0_02"));
    EXPECT_TRUE(g.s().areas.abierta("archi0"));
}

TEST(Seleccion, TodosLosGruposDeLaDemostracion) {
    pruebas::SesionPrueba p;
    OpcionesDemo op;
    op.productos = 20;
    op.clientes = 1;
    op.imagenes = 0;
    auto demo = crear_datos_demo(p.carpeta / "demo", op);
    const std::string ruta = ruta_tabla(demo.carpeta + demo.empresas[0].camino + "/", "vdgruinv");
    // Lo esperado, leído aparte: cada código con su ancho (4) y ", ", en el orden del archivo.
    std::string todos;
    auto t = tablas::Tabla::abrir(ruta);
    t->recorrer([&](const tablas::Registro& r) {
        todos += ajustar(r.valor(0).texto(), 4) + ", ";
        return true;
    });
    // Each code takes 4 characters plus 2 for the separator, hence 6 per record. This checks the
    // expected string itself before it is compared with anything.
    ASSERT_EQ(todos.size(), t->total_registros() * 6);

    f_selecciona(*p.sesion, ruta, "archi0");
    std::string guardado;
    {
        SeleccionMultiple m(*p.sesion, cadenas::seleccion_grupos(""));
        m.seleccionar_todo();
        guardado = m.guardar_seleccion();
    }
    EXPECT_EQ(guardado, todos);
    SeleccionMultiple m(*p.sesion, cadenas::seleccion_grupos(guardado));
    m.buscar("bebidas");
    ASSERT_EQ(m.filas().size(), 1u);
    EXPECT_TRUE(m.filas()[0].tocado);
    m.limpiar_seleccion();
    m.buscar("");
    size_t marcadas = 0;
    for (const auto& f : m.filas())
        marcadas += f.tocado;
    // All the rows came back marked, and clearing while only Bebidas was listed took away one
    // mark, so the full list is one short.
    EXPECT_EQ(marcadas, m.filas().size() - 1);
}

}  // namespace
}  // namespace veldra::nucleo
