// Consultas sobre una tabla pequeña: qué registros entran, en qué orden, con qué columnas
// y con qué tipos y anchos sale la tabla nueva.

#include <gtest/gtest.h>

#include "apoyo.h"
#include "expresion/consulta.h"
#include "expresion/error_expresion.h"
#include "tablas/archivo_memoria.h"

namespace veldra::expresion {
namespace {

using pruebas::mostrar;
using tablas::Fecha;
using tablas::Valor;

// Los códigos A1, A10 y A1B empiezan igual: la comparación de las consultas los junta.
// El registro 5 está borrado.
std::unique_ptr<tablas::Tabla> clientes() {
    // The table lives in memory, and its file name matters: vdctacli is also the prefix that
    // conditions can use for its fields.
    auto t = tablas::Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("vdctacli.dbf"), nullptr,
                                  {{"codcli", 'C', 10},
                                   {"nomcli", 'C', 40},
                                   {"vendedor", 'C', 2},
                                   {"saldo", 'N', 12, 2},
                                   {"alta", 'D'}});
    // Records are numbered from 1 in this order, and the tests below rely on those numbers. Four
    // of them have no alta, which leaves that date blank.
    t->agregar_varios({
        {{0, "A1"}, {1, "CAFE MOLIDO"}, {2, "01"}, {3, 10}, {4, Fecha{2024, 1, 5}}},
        {{0, "A10"}, {1, "Té verde"}, {2, "02"}, {3, 0}},
        {{0, "A1B"}, {1, "cafe en grano"}, {2, "01"}, {3, 25.5}, {4, Fecha{2023, 7, 1}}},
        {{0, "B17"}, {1, "AZUCAR"}, {2, "03"}, {3, -4}},
        {{0, "B"}, {1, "cafetera"}, {2, "01"}, {3, 99}},
        {{0, "C2"}, {1, "Arroz"}, {2, "01"}, {3, 7}},
    });
    // "cafetera" belongs to seller 01 and has the highest balance, so if a deleted record slipped
    // in, many of the expected lists would change.
    t->borrar(5);
    return t;
}

// No limit and a limit of 0 are different things: without a value every match is returned, with 0
// none is.
Consulta por(std::string condicion, std::vector<std::string> orden = {},
             std::optional<size_t> limite = std::nullopt) {
    Consulta c;
    c.condicion = std::move(condicion);
    c.orden = std::move(orden);
    c.limite = limite;
    return c;
}

TEST(Consulta, CondicionOrdenYLimiteEligenLosRegistros) {
    auto t = clientes();
    VariablesFijas v;
    v.poner("c_vende", "01");
    // With "=", 'A1' matches A1, A10 and A1B because only two characters are compared, and "=="
    // finds none because the field is padded to ten. With "vendedor" and "-saldo", seller 01 goes
    // by falling balance: 25.5, 10 and 7, that is records 3, 1 and 6.
    const struct {
        Consulta consulta;
        std::vector<uint32_t> registros;
    } casos[] = {
        {por(""), {1, 2, 3, 4, 6}},  // el borrado nunca entra
        {por("verdad"), {1, 2, 3, 4, 6}},
        {por("codcli = 'A1'"), {1, 2, 3}},    // sobre el largo del más corto
        {por("codcli = 'A1        '"), {1}},  // el valor rellenado al ancho es exacto
        {por("codcli == 'A1'"), {}},
        {por("codcli >= 'A1B' AND codcli <= 'B'"), {3, 4}},  // la cota B admite B17
        {por("vendedor = m.c_vende"), {1, 3, 6}},
        {por("'CAFE' $ UPPER(nomcli)"), {1, 3}},
        {por("", {"vendedor"}),
         {1, 3, 6, 2, 4}},  // estable: a igual clave, el orden de los registros
        {por("", {"vendedor", "-saldo"}), {3, 1, 6, 2, 4}},
        {por("", {"nomcli"}), {4, 6, 1, 2, 3}},  // por códigos de carácter: mayúsculas antes
        {por("", {"alta"}), {2, 4, 6, 3, 1}},    // las fechas vacías primero
        {por("", {"vendedor"}, 2), {1, 3}},      // el límite cuenta ya ordenado
        {por("", {}, 2), {1, 2}},
        {por("saldo > 0", {}, 0), {}},
    };
    EntornoConsulta e;
    // The environment keeps a pointer to the variables, so v must live as long as e is used. The
    // condition reaches c_vende through the m. prefix.
    e.variables = &v;
    for (const auto& c : casos) {
        auto r = seleccionar(*t, c.consulta, e);
        EXPECT_EQ(r.registros, c.registros) << "condición «" << c.consulta.condicion << "», "
                                            << c.consulta.orden.size() << " claves";
        // Rows and record numbers run in parallel: row i comes from record i of the list.
        EXPECT_EQ(r.filas.size(), r.registros.size());
    }
}

TEST(Consulta, CuentaLosQueCumplen) {
    auto t = clientes();
    EXPECT_EQ(contar(*t, ""), 5u);
    EXPECT_EQ(contar(*t, "vendedor = '01'"), 3u);
    EXPECT_EQ(contar(*t, "vdctacli.codcli = 'A1'"), 3u);
    EntornoConsulta e;
    // Once an alias is set, the fields answer to it, here with the arrow form. Only record 4, with
    // -4, is below zero.
    e.alias = "archi0";
    EXPECT_EQ(contar(*t, "archi0->saldo < 0", e), 1u);
}

TEST(Consulta, ColumnasCalculadasYSusTipos) {
    auto t = clientes();
    // The order names "nombre", a column computed in this query and not a field of the table, so
    // sorting has to see the computed values.
    Consulta c = por("vendedor = '01'", {"nombre"});
    // The list mixes plain fields, named expressions and one unnamed one, so that each way of
    // deducing a type and width appears once. The unnamed one is the tenth, hence EXP_10 below.
    c.columnas = columnas_de_lista(
        "codcli, \"'\" + codcli AS codigo, TRIM(nomcli) as nombre, 0 AS pedido, "
        "saldo * 1.16 AS con_iva, RECNO() AS registro, alta, saldo > 8 AS deudor, "
        "IIF(saldo > 8, nomcli, .NULL.) AS nota, DTOC(alta)");
    auto r = seleccionar(*t, c);
    std::vector<std::string> tipos;
    for (const auto& d : r.campos)
        tipos.push_back(d.nombre + " " + d.tipo + "(" + std::to_string(d.ancho) + "," +
                        std::to_string(d.decimales) + ")" + (d.nulable ? " nulo" : ""));
    // A plain field takes its name in capitals, and a name after AS stays as written. Only the IIF
    // that can yield .NULL. makes its column nullable.
    EXPECT_EQ(tipos, (std::vector<std::string>{
                         "CODCLI C(10,0)",    // un campo conserva lo suyo
                         "codigo C(11,0)",    // el apóstrofo y el campo entero
                         "nombre C(13,0)",    // el más largo: "cafe en grano"
                         "pedido N(14,2)",    // una cantidad de pedido
                         "con_iva N(14,2)",   // los decimales del campo
                         "registro N(10,0)",  // siempre entero
                         "ALTA D(8,0)",
                         "deudor L(0,0)",
                         "nota C(40,0) nulo",
                         "EXP_10 C(10,0)",
                     }));
    // The rows are reached by index from here on, so a wrong selection must end the test. Capitals
    // sort before small letters, which puts "CAFE MOLIDO" ahead of "cafe en grano".
    ASSERT_EQ(r.registros, (std::vector<uint32_t>{6, 1, 3}));  // Arroz, CAFE, cafe
    EXPECT_EQ(mostrar(r.filas[2][0]), "\"A1B       \"");       // el campo con su ancho completo
    EXPECT_EQ(mostrar(r.filas[2][1]), "\"'A1B       \"");
    EXPECT_EQ(mostrar(r.filas[2][2]), "\"cafe en grano\"");
    // Row 2 is record 3, whose balance gives 25.5 * 1.16 = 29.58.
    EXPECT_EQ(mostrar(r.filas[2][4]), "29.58");
    EXPECT_EQ(mostrar(r.filas[2][5]), "3");
    // Arroz owes 7, not more than 8, so the IIF takes its .NULL. branch; having no date either,
    // its DTOC shows only the slashes and blanks.
    EXPECT_EQ(mostrar(r.filas[0][8]), ".NULL.");
    EXPECT_EQ(mostrar(r.filas[0][9]), "\"  /  /    \"");
}

TEST(Consulta, SinFilasLosTextosTomanAnchoUno) {
    auto t = clientes();
    Consulta c = por(".F.");
    c.columnas = columnas_de_lista("TRIM(nomcli) AS nombre, nomcli");
    auto r = seleccionar(*t, c);
    EXPECT_TRUE(r.filas.empty());
    // A computed text takes its width from the longest value found, and without rows there is
    // none, so it falls back to 1. The plain field next to it keeps its declared 40.
    EXPECT_EQ(r.campos[0].ancho, 1);
    EXPECT_EQ(r.campos[1].ancho, 40);
}

TEST(Consulta, LosNumerosQueNoCabenEnsanchanLaColumna) {
    auto t = clientes();
    Consulta c = por("codcli = 'C2'");
    c.columnas = {{"grande", "saldo * 1000000000000"}, {"texto", "REPLICATE('x', 300)"}};
    auto r = seleccionar(*t, c);
    EXPECT_EQ(r.campos[0].tipo, 'N');
    // Thirteen digits, the point and two decimals make 16 characters, more than the 14 that a
    // computed number takes in the other queries.
    EXPECT_EQ(r.campos[0].ancho, 16);  // 7000000000000.00
    EXPECT_EQ(r.campos[1].tipo, 'M');  // más de 254 caracteres
}

TEST(Consulta, ATablaNuevaConLosTiposDeSusColumnas) {
    auto t = clientes();
    Consulta c = por("vendedor = '01'", {"codigo"});
    c.columnas = columnas_de_lista(
        "\"'\" + codcli AS codigo, nomcli AS nombre, saldo AS precio, 0 AS pedido, alta");
    // The same selection is written to a new table instead of being returned as rows, in query
    // order: codes A1, A1B and C2 become records 1, 2 and 3.
    auto nueva = seleccionar_en_tabla(
        *t, c, std::make_unique<tablas::ArchivoMemoria>("salida01.dbf"), nullptr);
    std::vector<std::string> estructura;
    for (const auto& f : nueva->campos())
        estructura.push_back(f.nombre + " " + f.tipo + std::to_string(f.ancho) + "." +
                             std::to_string(f.decimales));
    // In a table every name is in capitals, including those given after AS. The price keeps the
    // 12.2 of saldo, while the constant 0 gets 14.2.
    EXPECT_EQ(estructura, (std::vector<std::string>{"CODIGO C11.0", "NOMBRE C40.0", "PRECIO N12.2",
                                                    "PEDIDO N14.2", "ALTA D8.0"}));
    ASSERT_EQ(nueva->total_registros(), 3u);
    // Records are counted from 1 and fields from 0, so (1, 0) is the first code.
    EXPECT_EQ(nueva->valor(1, 0), Valor("'A1"));
    EXPECT_EQ(nueva->valor(2, 1), Valor("cafe en grano"));
    EXPECT_EQ(nueva->valor(3, 2), Valor(7.0));
    EXPECT_EQ(nueva->valor(3, 3), Valor(0.0));
    // C2 has no alta in the source, and the blank date must arrive as blank and not as some
    // default day.
    EXPECT_TRUE(nueva->valor(3, 4).en_blanco());
    // The new table must declare the same code page as its source, or accented text would be read
    // back differently.
    EXPECT_EQ(nueva->pagina_codigos(), t->pagina_codigos());
}

TEST(Consulta, LosErroresDicenEnQueParteEstan) {
    auto t = clientes();
    // Turns the outcome into one text: an expression error adds its column after "@", any other
    // error gives only its message, and "sin error" makes a query that wrongly succeeds fail the
    // comparison.
    auto detalle = [&](const Consulta& c) {
        try {
            seleccionar(*t, c);
        } catch (const ErrorExpresion& e) {
            return e.detalle() + " @" + std::to_string(e.columna());
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("sin error");
    };
    Consulta c = por("vendedor = '01' AND nomclo = ''");
    // Columns count from 1 within the expression at fault: "vendedor = '01' AND " takes up 20
    // characters, so the unknown name starts at 21.
    EXPECT_EQ(detalle(c),
              "En la condición: Nombre desconocido «nomclo»: no es un campo de vdctacli ni una "
              "variable @21");
    c = por("", {"UPPER(saldo)"});
    EXPECT_EQ(detalle(c),
              "En el orden «UPPER(saldo)»: UPPER espera un texto en el argumento 1 y recibe un "
              "número @7");
    c = por("");
    // This one compiles and fails only while evaluating: record 1 has a balance of 10, so the
    // divisor is 0. The position is that of the slash, and the unnamed second column is called
    // EXP_2.
    c.columnas = {{"", "codcli"}, {"", "saldo / (saldo - 10)"}};
    EXPECT_EQ(detalle(c), "En la columna EXP_2: División por cero @7");
    // A plain field is named in capitals, so codcli already takes the name CODCLI. The clash
    // concerns the whole list, and no position is given.
    c.columnas = columnas_de_lista("codcli, nomcli AS CODCLI");
    EXPECT_EQ(detalle(c), "La columna CODCLI está repetida en la consulta.");
}

TEST(Consulta, LasListasSeCortanEnLasComasDeFuera) {
    // Cutting at every comma would give nine pieces instead of five: those inside the parentheses,
    // the quotes and the square brackets belong to their expressions.
    auto cols = columnas_de_lista(
        " codcli , SUBSTR(nomcli, 1, 3) AS corto, 'a,b' + [c,d], {^2024-01-01} as x1,alias");
    ASSERT_EQ(cols.size(), 5u);
    EXPECT_EQ(cols[0].expresion, "codcli");
    EXPECT_EQ(cols[1].expresion, "SUBSTR(nomcli, 1, 3)");
    EXPECT_EQ(cols[1].nombre, "corto");
    EXPECT_EQ(cols[2].expresion, "'a,b' + [c,d]");
    EXPECT_EQ(cols[2].nombre, "");
    // The small-letter "as" works like AS, and spaces around each piece are dropped.
    EXPECT_EQ(cols[3].nombre, "x1");
    EXPECT_EQ(cols[4].expresion, "alias");  // un nombre sin AS delante es expresión
    EXPECT_EQ(orden_de_lista("grupo,nombre"), (std::vector<std::string>{"grupo", "nombre"}));
    // A list of blanks means no sort keys at all, not one empty key that would then fail to
    // compile.
    EXPECT_TRUE(orden_de_lista("  ").empty());
}

}  // namespace
}  // namespace veldra::expresion
