// pedidos-veldra consulta: el CSV de `tabla` con los registros que cumplen una condición.

#include <gtest/gtest.h>

#include <sstream>

#include "ayudantes/orden_prueba.h"
#include "carpeta_temporal.h"
#include "comando_consulta.h"
#include "tablas/tabla.h"

namespace veldra::app {
namespace {

using pruebas::Resultado;

using namespace tablas;
using pruebas::CarpetaTemporal;

// Runs the query command in process over a small customer table and compares the exit status, the
// CSV and the messages in full. crear_clientes builds the table afresh in the temporary folder of
// each test that needs data, so no test depends on another. The cases tell apart three results:
// status 0 with CSV, status 1 for a bad expression or an absent table, and status 2 with the usage
// text for wrong arguments.
Resultado ejecutar(const std::vector<std::string>& args) {
    return pruebas::correr(comando_consulta, args);
}

// Clientes con códigos que empiezan igual (A1, A10) y uno borrado.
std::string crear_clientes(const CarpetaTemporal& c) {
    std::string ruta = c / "vdctacli.dbf";
    auto t = Tabla::crear(ruta, {{"codcli", 'C', 10},
                                 {"nomcli", 'C', 40},
                                 {"vendedor", 'C', 2},
                                 {"saldo", 'N', 12, 2},
                                 {"alta", 'D'}});
    // Each pair is a column position and its value. Columns left out stay blank, which is why A1
    // and C2 show an empty ALTA in the CSV.
    t->agregar_varios({
        {{0, "A10"},
         {1, "Café \"El Señor\", 1 kg"},
         {2, "01"},
         {3, 12.5},
         {4, Fecha{2024, 12, 31}}},
        {{0, "A1"}, {1, "Té verde"}, {2, "02"}, {3, 3}},
        {{0, "B7"}, {1, "borrado"}, {2, "01"}},
        {{0, "C2"}, {1, "azúcar"}, {2, "01"}, {3, -1}},
    });
    // Records are numbered from 1, so this deletes B7. It has vendedor 01, so it would appear in
    // the filtered cases if deleted records were not skipped.
    t->borrar(3);
    return ruta;
}

TEST(ComandoConsulta, SinOpcionesEsLaTablaEntera) {
    CarpetaTemporal c;
    auto r = ejecutar({crear_clientes(c)});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "");
    // A field with a comma or quotes goes in quotes, with the inner ones doubled. Numbers keep the
    // column's two decimals: 3 comes out as 3.00.
    EXPECT_EQ(r.salida,
              "CODCLI,NOMCLI,VENDEDOR,SALDO,ALTA\r\n"
              "A10,\"Café \"\"El Señor\"\", 1 kg\",01,12.50,2024-12-31\r\n"
              "A1,Té verde,02,3.00,\r\n"
              "C2,azúcar,01,-1.00,\r\n");
}

TEST(ComandoConsulta, CondicionOrdenCamposYLimite) {
    CarpetaTemporal c;
    auto tabla = crear_clientes(c);
    struct Caso {
        std::vector<std::string> args;
        std::string salida;
    };
    // Text equality compares only up to the length of the right-hand side, so 'A1' also brings
    // A10. Ordering by name puts "Café" before "azúcar" because capitals sort before lowercase. In
    // the third case, -saldo sorts downwards within each vendedor and the limit then drops A1, of
    // vendedor 02. Commas inside parentheses do not split columns, LEFT counts characters and not
    // bytes, and the fifth column, having no alias, is called EXP_5.
    const Caso casos[] = {
        {{"--condicion", "codcli = 'A1'", "--campos", "codcli"}, "CODCLI\r\nA10\r\nA1\r\n"},
        {{"--condicion=vendedor = '01'", "--orden", "nomcli", "--campos", "codcli,saldo"},
         "CODCLI,SALDO\r\nA10,12.50\r\nC2,-1.00\r\n"},
        {{"--orden", "vendedor, -saldo", "--limite", "2", "--campos",
          "codcli, UPPER(LEFT(nomcli, 4)) AS inicio, saldo * 2 AS doble, 0 AS pedido, "
          "STRTRAN(DTOC(alta), '/', '-')"},
         "CODCLI,INICIO,DOBLE,PEDIDO,EXP_5\r\nA10,CAFÉ,25.00,0.00,31-12-2024\r\n"
         "C2,AZÚC,-2.00,0.00,  -  -\r\n"},
        {{"--condicion", ".F."}, "CODCLI,NOMCLI,VENDEDOR,SALDO,ALTA\r\n"},
        {{"--limite", "0", "--campos", "RECNO() AS n"}, "N\r\n"},
    };
    for (const auto& caso : casos) {
        std::vector<std::string> args{tabla};
        // The table path goes first and the options of the case follow it.
        args.insert(args.end(), caso.args.begin(), caso.args.end());
        auto r = ejecutar(args);
        EXPECT_EQ(r.estado, 0) << caso.args[0] << ": " << r.errores;
        EXPECT_EQ(r.salida, caso.salida) << caso.args[0];
    }
}

TEST(ComandoConsulta, UnaExpresionMalaDaMensajeYEstadoUno) {
    CarpetaTemporal c;
    auto tabla = crear_clientes(c);
    // Columns are counted within each expression and not in the whole option: in UPPER(nomcli the
    // parenthesis is character 6 and the text has 12, so its end is column 13, although "codcli, "
    // came before.
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"--condicion", "nomclo = 'x'"},
         "En la condición: Nombre desconocido «nomclo»: no es un campo de vdctacli ni una "
         "variable (columna 1).\n"},
        {{"--campos", "codcli, UPPER(nomcli"},
         "En la columna «UPPER(nomcli»: Falta «)» para cerrar el paréntesis de la columna 6; hay "
         "el final de la expresión (columna 13).\n"},
        {{"--orden", "saldo + 'x'"},
         "En el orden «saldo + 'x'»: Tipos incompatibles en «+»: número y texto (columna 7).\n"},
        {{"--condicion", "saldo"},
         "En la condición: La condición debe dar un valor lógico y da un número (columna 1).\n"},
    };
    for (const auto& [args, mensaje] : casos) {
        std::vector<std::string> a{tabla};
        a.insert(a.end(), args.begin(), args.end());
        auto r = ejecutar(a);
        // args[1] is the faulty expression, which identifies the case if it fails.
        EXPECT_EQ(r.estado, 1) << args[1];
        EXPECT_EQ(r.salida, "");
        EXPECT_EQ(r.errores, mensaje);
    }
    auto r = ejecutar({c / "no-existe.dbf"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, "El archivo " + (c / "no-existe.dbf") + " no existe.\n");
}

TEST(ComandoConsulta, UsoIncorrectoDaEstadoDos) {
    // The test creates none of these tables, and the answer is still 2 and not the 1 of an absent
    // file: the arguments are checked first. A repeated option is rejected as well, instead of the
    // last one winning.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{},
                                               {"a.dbf", "b.dbf"},
                                               {"a.dbf", "--otra", "x"},
                                               {"a.dbf", "--condicion"},
                                               {"a.dbf", "--orden", "x", "--orden", "y"},
                                               {"a.dbf", "--limite", "-1"},
                                               {"a.dbf", "--limite", "diez"}}) {
        auto r = ejecutar(args);
        EXPECT_EQ(r.estado, 2);
        EXPECT_NE(r.errores.find("Uso: pedidos-veldra consulta ARCHIVO"), std::string::npos);
    }
}

}  // namespace
}  // namespace veldra::app
