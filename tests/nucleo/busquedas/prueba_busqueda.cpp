// Las búsquedas de elegir un valor (buscar3 y busca): lista, regla de elección y cierre.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "demo/datos_demo.h"
#include "expresion/consulta.h"
#include "nucleo/busquedas/busqueda.h"
#include "nucleo/comun/etiquetas.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/veldranet/veldranet.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

// Artículos en un orden de registros que no es el de sus nombres: dos nombres iguales
// (el orden debe ser estable), uno en minúsculas y uno con Ñ (por códigos de carácter van
// tras la Z) y uno borrado, que nunca se lista.
struct Articulos {
    // Creates articulos.dbf in the test's own folder, fills it and leaves it open in the session
    // under the alias archi0, which is the one cadena() names by default. A search declared after
    // the fixture is destroyed before it, so the session is still alive when the search closes.
    Articulos() {
        auto t = tablas::Tabla::crear(p.carpeta / "articulos.dbf", {{"codart", 'C', 6},
                                                                    {"nomart", 'C', 20},
                                                                    {"precio", 'N', 10, 2},
                                                                    {"vendedor", 'C', 2}});
        // Records are numbered from 1 in this order, so A2 is record 2 and B2 is record 4. Both
        // are named "Azucar 1 kg", and a stable sort by name must therefore give A2 first.
        const struct {
            const char *codigo, *nombre;
            double precio;
            const char* vendedor;
        } filas[] = {
            {"A1", "Cafe molido 250", 3.5, "01"},
            {"A2", "Azucar 1 kg", 1.2, "02"},
            {"B1", "cafe en grano 250", 4, "01"},
            {"B2", "Azucar 1 kg", 1.3, "01"},
            {"C1", "Ñame", 2, "02"},
            {"C2", "Zanahoria", 0.9, "01"},
            {"D1", "Cafe borrado", 1, "01"},
        };
        for (const auto& f : filas)
            t->agregar({{0, f.codigo}, {1, f.nombre}, {2, f.precio}, {3, f.vendedor}});
        // Record 7 is D1, "Cafe borrado", of seller 01. It would match the word "cafe" and the
        // seller filter, so those cases would show an extra row if deleted records were listed.
        t->borrar(7);
        // The creating handle is let go before f_selecciona opens the same file under the
        // session's alias.
        t.reset();
        f_selecciona(s(), p.carpeta / "articulos.dbf", "archi0");
    }
    Sesion& s() { return *p.sesion; }
    pruebas::SesionPrueba p;
};

// Una cadena de búsqueda sobre los artículos; cada cambio pone un valor (nullopt: quita el
// elemento).
std::string cadena(const std::map<std::string, std::optional<std::string>>& cambios = {}) {
    // With no changes this gives a valid three-column search. The map is ordered by key, so the
    // elements come out alphabetically, from ALIAS to TITULOS, whatever order they are written in
    // here.
    std::map<std::string, std::optional<std::string>> e = {
        {"ALIAS", "archi0"},
        {"CAMPOS", "codart,nomart,precio"},
        {"TITULOS", "Código,Nombre,Precio"},
        {"FILTRO", "verdad"},
        {"RETORNO", "codart"},
        {"BUSCANDO", "UPPER(codart+nomart)"},
        {"ORDENADO", "nomart"},
    };
    // A key that is not among the defaults, such as TIPOS DE CAMPO, is added by the same
    // assignment. A nullopt stays in the map and is skipped when the string is built, whereas an
    // empty text still writes its element with nothing after the name.
    for (const auto& [k, v] : cambios)
        e[k] = v;
    std::string r;
    for (const auto& [k, v] : e)
        if (v) r += "<" + k + " " + *v + ">";
    return r;
}

// Gives the returned value of each listed row, in list order. Under the default RETORNO that is
// codart, a field 6 wide, so the expected codes carry trailing blanks: "A2" comes back as "A2
// ".
std::vector<std::string> codigos(const Busqueda& b) {
    std::vector<std::string> r;
    for (const auto& f : b.filas())
        r.push_back(f.retorno);  // el código, como está guardado
    return r;
}

TEST(Busqueda, ListaLoQueCumpleElFiltroYContieneLasPalabras) {
    Articulos a;
    using V = std::vector<std::string>;
    // Name order by character code: the two "Azucar 1 kg" in record order, "Cafe molido 250",
    // "Zanahoria", then the lower-case "cafe en grano 250" and last "Ñame". Folding case in the
    // sort would move B1 ahead of A1.
    const V todas = {"A2    ", "B2    ", "A1    ", "C2    ", "B1    ", "C1    "};
    struct Caso {
        const char* filtro;
        const char* escrito;
        V esperadas;
    } casos[] = {
        {"verdad", "", todas},
        {"verdad", "    ", todas},
        {"verdad", "cafe 250", {"A1    ", "B1    "}},
        {"verdad", " 250   CAFE ", {"A1    ", "B1    "}},
        {"verdad", "b", {"B2    ", "B1    "}},  // por subcadena, también en el código
        {"verdad", "ñ", {"C1    "}},
        {"verdad", "xyz", {}},
        {"verdad", "a", todas},         // varias veces en una fila: la fila sale una vez
        {"verdad", "cafe cafe", {}},    // cada aparición sirve a una sola palabra
        {"verdad", "ame", {"C1    "}},  // en el texto de la última fila
        {"falso", "", {}},
        // El filtro de clientes llega con un blanco final; vale igual en cada búsqueda.
        {"vendedor = '01' ", "", {"B2    ", "A1    ", "C2    ", "B1    "}},
        {"vendedor = '01' ", "cafe", {"A1    ", "B1    "}},
    };
    for (const auto& c : casos) {
        f_selecciona(a.s(), a.p.carpeta / "articulos.dbf", "archi0");  // buscar3 lo cierra
        Busqueda b(a.s(), cadena({{"FILTRO", c.filtro}}), ClaseBusqueda::buscar3);
        b.buscar(c.escrito);
        EXPECT_EQ(codigos(b), c.esperadas) << c.filtro << " / «" << c.escrito << "»";
    }
}

// The first check comes before any call to buscar, so the constructor itself must fill the list.
// Later searches keep the FILTRO: "AZUCAR" finds A2 but not B2, which belongs to seller 01.
TEST(Busqueda, LaListaInicialEsLaDelFiltroYSeRehaceEnCadaBusqueda) {
    Articulos a;
    Busqueda b(a.s(), cadena({{"FILTRO", "vendedor = '02'"}}), ClaseBusqueda::buscar3);
    EXPECT_EQ(codigos(b), (std::vector<std::string>{"A2    ", "C1    "}));
    b.buscar("AZUCAR");
    EXPECT_EQ(codigos(b), (std::vector<std::string>{"A2    "}));
    // Lo que otro puesto añade aparece en la búsqueda siguiente.
    a.s().areas.tabla("archi0").agregar({{0, "E1"}, {1, "Azucar morena"}, {3, "02"}});
    // An empty search reads the table again, so the record just added shows up. "Azucar morena"
    // falls between "Azucar 1 kg" and "Ñame" because the digit 1 sorts before the letter m.
    b.buscar("");
    EXPECT_EQ(codigos(b), (std::vector<std::string>{"A2    ", "E1    ", "C1    "}));
}

// The table has no precio field, so CAMPOS and TITULOS are both cut to two; the default string
// would name a field that does not exist. With no rows, pressing row 0 must do nothing and closing
// must return an empty text.
TEST(Busqueda, ConLaTablaVaciaNoListaNadaYDevuelveVacio) {
    pruebas::SesionPrueba p;
    tablas::Tabla::crear(p.carpeta / "vacia.dbf", {{"codart", 'C', 6}, {"nomart", 'C', 20}});
    f_selecciona(*p.sesion, p.carpeta / "vacia.dbf", "archi0");
    Busqueda b(*p.sesion, cadena({{"CAMPOS", "codart,nomart"}, {"TITULOS", "Código,Nombre"}}),
               ClaseBusqueda::buscar3);
    EXPECT_TRUE(b.filas().empty());
    EXPECT_EQ(b.pulsar(0), Pulsacion::nada);
    EXPECT_EQ(b.cerrar(), "");
}

// What is chosen is a record, not a position in the list. In the case that searches for "cafe"
// after choosing row 0, row 0 changes from A2 to A1, so the second press answers elegida and not
// confirmada.
TEST(Busqueda, ReglaDeEleccion) {
    // Un paso busca (buscar no nulo) o pulsa una fila de la lista actual. La lista completa
    // está en orden de nombre: 0 A2, 1 B2, 2 A1, 3 C2, 4 B1, 5 C1.
    struct Paso {
        const char* buscar;
        size_t fila;
        Pulsacion esperada;
    };
    // The two helpers build the two kinds of step: a null text marks a press, and any other text,
    // even an empty one, marks a search. A search step's row and expected result are filler that
    // the loop does not look at.
    const auto pulsa = [](size_t f, Pulsacion e) { return Paso{nullptr, f, e}; };
    const auto busca = [](const char* t) { return Paso{t, 0, Pulsacion::nada}; };
    using enum Pulsacion;
    struct Caso {
        const char* que;
        std::vector<Paso> pasos;
        std::string devuelto;  // al cerrar, sea como sea
    } casos[] = {
        {"Esc sin pulsar nada", {}, ""},
        {"una pulsación elige", {pulsa(0, elegida)}, "A2    "},
        {"A, B y B otra vez",
         {pulsa(0, elegida), pulsa(1, elegida), pulsa(1, confirmada)},
         "B2    "},
        {"la segunda sobre la misma confirma", {pulsa(2, elegida), pulsa(2, confirmada)}, "A1    "},
        {"tras buscar, otra fila reemplaza",
         {pulsa(0, elegida), busca("cafe"), pulsa(0, elegida)},
         "A1    "},
        {"lo elegido sigue aunque la búsqueda lo oculte",
         {pulsa(2, elegida), busca("zanahoria")},
         "A1    "},
        {"tras ocultarlo, pulsar su fila de nuevo confirma",
         {pulsa(4, elegida), busca("zanahoria"), busca(""), pulsa(4, confirmada)},
         "B1    "},
        {"sin filas la pulsación no hace nada", {busca("xyz"), pulsa(0, nada)}, ""},
        {"fuera de la lista no cambia lo elegido", {pulsa(1, elegida), pulsa(9, nada)}, "B2    "},
    };
    // Every case starts with its own table and its own search, since the choice is kept from one
    // step to the next and buscar3 closes archi0 at the end.
    for (const auto& c : casos) {
        Articulos a;
        Busqueda b(a.s(), cadena(), ClaseBusqueda::buscar3);
        for (const auto& paso : c.pasos) {
            if (paso.buscar)
                b.buscar(paso.buscar);
            else
                EXPECT_EQ(b.pulsar(paso.fila), paso.esperada) << c.que << ", fila " << paso.fila;
        }
        EXPECT_EQ(b.cerrar(), c.devuelto) << c.que;
    }
}

// The fixture leaves archi0 selected, and opening xsistema then moves the selection away. This
// lets the test tell the two classes apart: after buscar3 the selection is back on xsistema, after
// busca it stays on archi0 with the table open.
TEST(Busqueda, AlCerrarBuscar3CierraElOrigenYBuscaLoSelecciona) {
    for (auto clase : {ClaseBusqueda::buscar3, ClaseBusqueda::busca}) {
        Articulos a;
        ASSERT_TRUE(abrir(a.s(), "xsistema"));  // el llamador tenía otra seleccionada
        {
            // Two titles suit both classes. The default three would make busca fail, as it shows 2
            // columns. The inner block also makes the destructor run after the two explicit closes
            // and before the checks on the areas.
            Busqueda b(a.s(), cadena({{"TITULOS", "Código,Nombre"}}), clase);
            b.pulsar(0);
            EXPECT_EQ(b.cerrar(), "A2    ");
            EXPECT_EQ(b.cerrar(), "A2    ");  // cerrar dos veces no hace más
        }
        if (clase == ClaseBusqueda::buscar3) {
            EXPECT_FALSE(a.s().areas.abierta("archi0"));
            EXPECT_EQ(a.s().areas.seleccionado(), "xsistema");
        } else {
            EXPECT_TRUE(a.s().areas.abierta("archi0"));
            EXPECT_EQ(a.s().areas.seleccionado(), "archi0");
        }
    }
    // Destruida sin cerrar, cierra igual.
    Articulos a;
    { Busqueda b(a.s(), cadena(), ClaseBusqueda::buscar3); }
    EXPECT_FALSE(a.s().areas.abierta("archi0"));
}

// The returned value is the stored field text, not a reformatted number: 1.2 in a field 10 wide
// with 2 decimals is six blanks followed by "1.20". The column mask with thousands separators
// plays no part in it.
TEST(Busqueda, LosNumerosSeDevuelvenComoEstanGuardados) {
    Articulos a;
    Busqueda b(a.s(), cadena({{"RETORNO", "precio"}}), ClaseBusqueda::buscar3);
    b.pulsar(0);
    EXPECT_EQ(b.cerrar(), "      1.20");  // N(10,2) de A2
}

// Each case changes one thing in a valid string, or just the class, and expects the constructor to
// throw. A blank ORDENADO counts as missing, and vendedor is refused as RETORNO although the table
// has it, because CAMPOS does not list it.
TEST(Busqueda, CadenasQueNoSirvenDanErroresClaros) {
    Articulos a;
    struct Caso {
        std::map<std::string, std::optional<std::string>> cambios;
        ClaseBusqueda clase;
        const char* mensaje;
    } casos[] = {
        {{{"FILTRO", std::nullopt}},
         ClaseBusqueda::buscar3,
         "A la búsqueda le falta el parámetro <FILTRO>."},
        {{{"ORDENADO", "  "}},
         ClaseBusqueda::buscar3,
         "A la búsqueda le falta el parámetro <ORDENADO>."},
        {{{"ALIAS", "otro"}}, ClaseBusqueda::buscar3, "alias «otro»"},
        {{{"FILTRO", "vendedor = "}},
         ClaseBusqueda::buscar3,
         "La condición de la búsqueda «vendedor = »: "},
        {{{"FILTRO", "nada_de_esto"}},
         ClaseBusqueda::buscar3,
         "La condición de la búsqueda «nada_de_esto»: "},
        {{{"BUSCANDO", "UPPER(codigo)"}},
         ClaseBusqueda::buscar3,
         "La expresión de búsqueda «UPPER(codigo)»: "},
        {{{"BUSCANDO", "precio"}}, ClaseBusqueda::buscar3, "debe dar un texto y da número"},
        {{{"ORDENADO", "nomart +"}}, ClaseBusqueda::buscar3, "El orden de la búsqueda «nomart +»"},
        {{{"CAMPOS", "codart,nombre,precio"}},
         ClaseBusqueda::buscar3,
         "El campo «nombre» de <CAMPOS> no existe"},
        {{{"RETORNO", "vendedor"}},
         ClaseBusqueda::buscar3,
         "El campo de <RETORNO> «vendedor» no está entre los de <CAMPOS>"},
        {{{"TITULOS", "a,b,c,d"}}, ClaseBusqueda::buscar3, "muestra 3 columnas"},
        {{}, ClaseBusqueda::busca, "muestra 2 columnas"},
        {{{"CAMPOS", "codart,nomart"}}, ClaseBusqueda::buscar3, "3 títulos y solo 2 campos"},
        // Compila (c_usuario es una variable), pero no da un lógico al evaluarse.
        {{{"FILTRO", "c_usuario"}},
         ClaseBusqueda::buscar3,
         "Al evaluar la condición de la búsqueda: "},
    };
    // The fixture is shared by all the cases, so a failed construction must leave archi0 open for
    // the next one. If a search were built after all, its destructor would close the table and the
    // check at the end of the loop would fail too.
    for (const auto& c : casos) {
        std::string s = cadena(c.cambios);
        try {
            Busqueda b(a.s(), s, c.clase);
            ADD_FAILURE() << "sin error: " << s;
        } catch (const Error& e) {
            // Looks for a fragment, not the whole message, so text around it, such as the detail
            // following "La condición de la búsqueda «vendedor = »: ", can vary without breaking
            // the test.
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos)
                << e.what() << "\n  esperado: " << c.mensaje;
        }
        EXPECT_TRUE(a.s().areas.abierta("archi0")) << s;  // el llamador la sigue teniendo
    }
}

// The number of titles sets the number of columns: two titles over three CAMPOS leave precio out,
// and a spare type letter is ignored. With empty types precio still gets its numeric mask.
// Declaring it C removes the mask but does not make it upper case.
TEST(Busqueda, ColumnasDeCadaVentana) {
    Articulos a;
    struct Caso {
        ClaseBusqueda clase;
        const char *titulos, *tipos;
        std::vector<std::string> mascaras;
        std::vector<bool> mayusculas;
    } casos[] = {
        {ClaseBusqueda::buscar3,
         "Código,Nombre,Precio",
         "CCN",
         {"", "", "999,999,999,999.99"},
         {true, true, false}},
        {ClaseBusqueda::buscar3, "Código,Nombre,Precio", "CCC", {"", "", ""}, {true, true, false}},
        {ClaseBusqueda::buscar3,
         "Código,Nombre,Precio",
         "",
         {"", "", "999,999,999,999.99"},
         {true, true, false}},
        {ClaseBusqueda::buscar3, "Código,Nombre", "CCC", {"", ""}, {true, true}},
        {ClaseBusqueda::busca, "Código,Nombre", "NN", {"", ""}, {false, false}},
    };
    for (const auto& c : casos) {
        f_selecciona(a.s(), a.p.carpeta / "articulos.dbf", "archi0");  // buscar3 lo cierra
        Busqueda b(a.s(), cadena({{"TITULOS", c.titulos}, {"TIPOS DE CAMPO", c.tipos}}), c.clase);
        std::vector<std::string> mascaras;
        std::vector<bool> mayusculas;
        for (const auto& col : b.columnas()) {
            mascaras.push_back(col.mascara);
            mayusculas.push_back(col.mayusculas);
        }
        EXPECT_EQ(mascaras, c.mascaras) << c.titulos << " " << c.tipos;
        EXPECT_EQ(mayusculas, c.mayusculas) << c.titulos << " " << c.tipos;
        EXPECT_EQ(b.columnas().front().titulo, "Código");
        // The field name is reported in upper case even though CAMPOS gives it in lower case. The
        // last column is PRECIO when there are three and NOMART when there are two.
        EXPECT_EQ(b.columnas().back().campo, c.mascaras.size() == 3 ? "PRECIO" : "NOMART");
    }
}

// Checks the search against an independent path: the same table queried through
// expresion::seleccionar with a handwritten condition. Each typed word becomes one upper-case "$"
// test, so "café 500" turns into two joined by .AND. This matches the search as long as the words
// do not repeat or overlap; "cafe cafe" would differ.
TEST(Busqueda, SobreLosDatosDeDemostracionListaComoLaConsulta) {
    pruebas::SesionPrueba p;
    OpcionesDemo op;
    op.productos = 300;
    op.imagenes = 0;
    auto demo = crear_datos_demo(p.carpeta / "demo", op);
    const std::string carpeta = demo.carpeta + demo.empresas[0].camino + "/";
    // Lo que la consulta da con la misma condición, escrita a mano, y el mismo orden.
    struct Caso {
        const char* tabla;
        std::string cadena;
        const char* escrito;
        const char* condicion;
        const char* orden;
    } casos[] = {
        {"vdctainv", cadenas::busqueda_articulos(), "café 500",
         "'CAFÉ' $ UPPER(codart+nomart) .AND. '500' $ UPPER(codart+nomart)", "nomart"},
        {"vdctainv", cadenas::busqueda_articulos(), "", "", "nomart"},
        {"vdctacli", cadenas::busqueda_clientes("vendedor = '01'"), "", "vendedor = '01'",
         "nomcli"},
        {"vdctacli", cadenas::busqueda_clientes("vendedor = '01'"), "farmacia",
         "vendedor = '01' .AND. 'FARMACIA' $ UPPER(codcli+nomcli)", "nomcli"},
        {"vdgruinv", cadenas::busqueda_grupos(), "", "", "nomgruart"},
    };
    for (const auto& c : casos) {
        const std::string ruta = ruta_tabla(carpeta, c.tabla);
        f_selecciona(*p.sesion, ruta, "archi0");
        Busqueda b(
            *p.sesion, c.cadena,
            std::string(c.tabla) == "vdgruinv" ? ClaseBusqueda::busca : ClaseBusqueda::buscar3);
        b.buscar(c.escrito);
        // The file is opened a second time, apart from the session's archi0, so the query does not
        // go through the area the live search is using.
        auto t = tablas::Tabla::abrir(ruta);
        expresion::Consulta q;
        q.condicion = c.condicion;
        q.orden = {c.orden};
        auto r = expresion::seleccionar(*t, q);
        // Without this, two empty lists would compare equal and the case would prove nothing.
        ASSERT_FALSE(r.registros.empty()) << c.condicion;
        std::vector<uint32_t> listados;
        for (const auto& f : b.filas())
            listados.push_back(f.registro);
        // Compares record numbers in sequence, so rows with equal names must also come in the same
        // order as in the query.
        EXPECT_EQ(listados, r.registros) << c.tabla << " «" << c.escrito << "»";
        b.cerrar();
    }
}

}  // namespace
}  // namespace veldra::nucleo
