// El lenguaje entero en una tabla: cada expresión con su resultado fuera de las consultas
// (comparación exacta) y dentro de ellas (sobre el largo del texto más corto).

#include <gtest/gtest.h>

#include "apoyo.h"
#include "expresion/expresion.h"
#include "tablas/archivo_memoria.h"
#include "tablas/areas_trabajo.h"

namespace veldra::expresion {
namespace {

using pruebas::mostrar;
using tablas::Fecha;
using tablas::FechaHora;
using tablas::Valor;

// Un cliente con un campo de cada clase: textos que se leen de los bytes (codcli, nomcli
// con letras de la página 1252), uno nulable que pasa por Valor (ref), uno nulo (nota),
// números y fechas en blanco (limite, baja), un memo y una fecha con hora.
std::unique_ptr<tablas::Tabla> clientes() {
    auto t = tablas::Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("clientes.dbf"), nullptr,
                                  {{"codcli", 'C', 10},
                                   {"nomcli", 'C', 40},
                                   {"vendedor", 'C', 2},
                                   {"saldo", 'N', 12, 2},
                                   {"limite", 'N', 10},
                                   {"alta", 'D'},
                                   {"baja", 'D'},
                                   {"activo", 'L'},
                                   {"ref", 'C', 8, 0, true},
                                   {"nota", 'C', 10, 0, true},
                                   {"obs", 'M'},
                                   {"hora", 'T'}});
    t->agregar({{0, "A1"},
                {1, "Café Ñandú"},
                {2, "01"},
                {3, 1234.5},
                {5, Fecha{2024, 12, 31}},
                {7, true},
                {8, "R1"},
                {9, Valor::nulo()},
                {10, "sin blancos al final"},
                {11, FechaHora{{2024, 3, 1}, (13 * 3600 + 45 * 60 + 30) * 1000}}});
    return t;
}

struct Caso {
    const char* expresion;
    const char* exacta;
    const char* consulta = nullptr;  // nullptr: lo mismo que fuera de las consultas
};

// "error N" es un ErrorExpresion con ese número, al compilar o al evaluar.
const Caso casos[] = {
    // Aritmética y precedencia.
    {"1 + 2 * 3", "7"},
    {"(1 + 2) * 3", "9"},
    {"2 ** 3 ** 2", "64"},
    {"2 ^ 10", "1024"},
    {"-2 ** 2", "4"},
    {"10 / 4", "2.5"},
    {".5 + 1.", "1.5"},
    {"7 % 3", "1"},
    {"-7 % 3", "2"},
    {"MOD(7, -3)", "-2"},
    {"1 / 0", "error 1307"},
    {"10 ** 400", "error 39"},
    {"- - 3", "3"},
    // Textos: + junta, - junta llevando los blancos finales de la izquierda al final.
    {"[ab] + \"cd\" + 'ef'", "\"abcdef\""},
    {"'abc  ' - 'de'", "\"abcde  \""},
    {"'abc' + 1", "error 107"},
    {"nada + 'x'", "\"x\""},
    // Fechas: más y menos días, diferencia en días; la fecha vacía sigue vacía.
    {"{^2024-12-31} + 1", "{^2025-01-01}"},
    {"1 + {^2024-02-28}", "{^2024-02-29}"},
    {"{^2025-03-01} - {^2025-02-01}", "28"},
    {"alta - 30", "{^2024-12-01}"},
    {"{} + 5", "{}"},
    {"hora + 60", "{^2024-03-01 13:46:30}"},
    {"{^2024-03-01 13:45:30} = hora", ".T."},
    {"{^2024-03-01 1:45:30 PM} = hora", ".T."},
    {"{^2024-01-01} - 'x'", "error 107"},
    // Comparación de textos: aquí se separan los dos modos.
    {"'A1' = 'A10'", ".F.", ".T."},
    {"'A10' = 'A1'", ".F.", ".T."},
    {"'A1' = 'A1B'", ".F.", ".T."},
    {"'' = 'X'", ".F.", ".T."},
    {"'A1' = 'A1   '", ".T."},
    {"'A1' # 'A10'", ".T.", ".F."},
    {"'A1' != 'A10'", ".T.", ".F."},
    {"'A1' <> 'A10'", ".T.", ".F."},
    {"'A1' == 'A1'", ".T."},
    {"'A1' == 'A1 '", ".F."},
    {"'A1' == 'A10'", ".F."},
    {"'AB' < 'ABC'", ".T.", ".F."},
    {"'B17' <= 'B'", ".F.", ".T."},
    {"'B' >= 'B17'", ".F.", ".T."},
    {"'b' > 'B'", ".T."},
    {"'Ñ' > 'Z'", ".T."},
    // Los campos C llegan con su ancho completo, como están guardados.
    {"codcli", "\"A1        \""},
    {"codcli = 'A1'", ".T."},
    {"codcli = 'A'", ".F.", ".T."},
    {"codcli = 'A1        X'", ".F.", ".T."},  // el más corto es el campo
    {"codcli == 'A1'", ".F."},
    {"'A1' + SPACE(8) == codcli", ".T."},
    {"codcli $ 'B2        , A1        , '", ".T."},
    {"ref", "\"R1      \""},
    {"LEN(nomcli)", "40"},
    {"TRIM(nomcli)", "\"Café Ñandú\""},
    {"TRIM(UPPER(nomcli))", "\"CAFÉ ÑANDÚ\""},
    {"'CAFÉ' $ UPPER(nomcli)", ".T."},
    {"vendedor = '0'", ".F.", ".T."},
    {"vendedor <> '02'", ".T."},
    {"CLIENTES.vendedor + clientes->vendedor", "\"0101\""},
    {"obs", "\"sin blancos al final\""},
    {"saldo", "1234.5"},
    {"limite", "0"},
    {"EMPTY(limite)", ".T."},
    {"EMPTY(baja)", ".T."},
    {"EMPTY(alta)", ".F."},
    {"EMPTY(codcli)", ".F."},
    {"EMPTY(SPACE(3))", ".T."},
    {"EMPTY(nada)", ".T."},
    {"EMPTY(.NULL.)", ".F."},
    {"nota", ".NULL."},
    {"ISNULL(nota)", ".T."},
    {"NVL(nota, 'x')", "\"x\""},
    {"NVL(vendedor, 'x')", "\"01\""},
    {"nota = 'x'", ".NULL."},
    {"nota + 1", "error 107"},
    // Lógicos: AND y OR se cortan en cuanto saben el resultado; el nulo a medias.
    {"saldo > 1000 AND activo", ".T."},
    {"NOT activo OR saldo = 0", ".F."},
    {"!activo .OR. .NOT. .T.", ".F."},
    {".Y. .AND. !.N.", ".T."},
    {".F. AND 1 / 0 = 1", ".F."},
    {".T. OR 1 / 0 = 1", ".T."},
    {".T. AND 1 / 0 = 1", "error 1307"},
    {".NULL. AND .F.", ".F."},
    {".NULL. AND .T.", ".NULL."},
    {".NULL. OR .T.", ".T."},
    {"NOT .NULL.", ".NULL."},
    {"1 AND .T.", "error 107"},
    {"alta > {^2024-01-01} AND alta = {^2024-12-31}", ".T."},
    {"alta = hora", ".F."},
    {"1 = '1'", "error 107"},
    // Nombres: los campos tapan a las variables; m. alcanza la variable.
    {"m.codcli", "\"VAR\""},
    {"codcli = m.codcli", ".F."},
    {"nivel * 2", "6"},
    {"zempresa + '!'", "\"VELDRA!\""},
    {"zempresa + 1", "error 107"},
    {"ISNULL(vacia)", ".T."},
    {"verdad", ".T."},
    {"falso", ".F."},
    {"nada", "\"\""},
    // Funciones de texto; los largos y las posiciones cuentan caracteres.
    {"ALLTRIM('  a b  ')", "\"a b\""},
    {"LTRIM('  a ')", "\"a \""},
    {"RTRIM(' a  ') + TRIM('b ')", "\" ab\""},
    {"LOWER('ÁÉÍÓÚ ÑÜ ŁŻ ДЖ Ÿ')", "\"áéíóú ñü łż дж ÿ\""},
    {"UPPER('áéíóú ñü łż дж ÿ')", "\"ÁÉÍÓÚ ÑÜ ŁŻ ДЖ Ÿ\""},
    {"LEFT('Ñandú', 2)", "\"Ña\""},
    {"RIGHT('Ñandú', 3)", "\"ndú\""},
    {"RIGHT('ab', 5) + LEFT('ab', -1)", "\"ab\""},
    {"SUBSTR('Ñandú', 2, 3)", "\"and\""},
    {"SUBSTR('abc', 2)", "\"bc\""},
    {"SUBSTR('abc', 5)", "\"\""},
    {"LEN('Ñandú')", "5"},
    {"AT('a', 'banana')", "2"},
    {"AT('a', 'banana', 3)", "6"},
    {"AT('ú', 'Ñandú')", "5"},
    {"AT('x', 'banana')", "0"},
    {"AT('', 'banana')", "0"},
    {"RAT('a', 'banana')", "6"},
    {"RAT('a', 'banana', 2)", "4"},
    {"OCCURS('an', 'banana')", "2"},
    {"STRTRAN('banana', 'a', 'o')", "\"bonono\""},
    {"STRTRAN('banana', 'a', 'o', 2, 1)", "\"banona\""},
    {"STRTRAN('banana', 'an')", "\"ba\""},
    {"PADL('7', 3, '0')", "\"007\""},
    {"PADR('ab', 4)", "\"ab  \""},
    {"PADC('ab', 7, 'ñ')", "\"ññabñññ\""},
    {"PADL('abcdef', 3)", "\"abc\""},
    {"PADL(42, 5)", "\"   42\""},
    {"PADR(alta, 12, '.')", "\"31/12/2024..\""},
    {"SPACE(3)", "\"   \""},
    {"REPLICATE('ab', 3)", "\"ababab\""},
    {"SPACE(1000001)", "error 1903"},
    {"REPLICATE('xy', 500001)", "error 1903"},
    {"PADL('x', 5000000)", "error 1903"},
    {"STRTRAN(SPACE(1000), ' ', SPACE(1001))", "error 1903"},
    {"LEN(SPACE(1000000) + SPACE(1000000))", "error 1903"},
    {"LEN(REPLICATE('é', 1000000))", "1000000"},
    {"UPPER(1)", "error 11"},
    {"SUBS('abc', 2) + ALLT(' x ')", "\"bcx\""},
    // Números y textos.
    {"VAL('  12.5abc')", "12.5"},
    {"VAL('-3') + VAL('abc') + VAL('')", "-3"},
    {"VAL('1e3')", "1000"},
    {"STR(3.7)", "\"         4\""},
    {"STR(1234.567, 8, 2)", "\" 1234.57\""},
    {"STR(1234.567, 6, 2)", "\"1234.6\""},
    {"STR(123456, 3)", "\"***\""},
    {"STR(-0.001, 5, 2)", "\" 0.00\""},
    {"ROUND(2.675, 2)", "2.68"},
    {"ROUND(1250, -2)", "1300"},
    {"ROUND(-2.5, 0)", "-3"},
    {"INT(-3.7) + ABS(-2)", "-1"},
    {"MAX(3, 7, 5)", "7"},
    {"MIN('b', 'a ')", "\"a \""},
    {"MAX({^2024-01-01}, alta)", "{^2024-12-31}"},
    {"MAX(1, 'a')", "error 107"},
    {"BETWEEN(5, 1, 10)", ".T."},
    {"BETWEEN('B17', 'A', 'B')", ".F.", ".T."},
    {"INLIST(vendedor, '02', '01')", ".T."},
    {"INLIST('A10', 'A1', 'B')", ".F.", ".T."},
    {"INLIST(1, 'a')", "error 107"},
    {"IIF(saldo > 0, 'deudor', 'al día')", "\"deudor\""},
    {"IIF(.NULL., 1, 2)", "2"},
    {"IIF(.T., 1, 1 / 0)", "1"},
    {"IIF(1, 2, 3)", "error 11"},
    // Fechas y horas; el reloj de la prueba marca el 15/01/2025 a las 09:08:07.
    {"DTOS(alta)", "\"20241231\""},
    {"DTOS(baja)", "\"        \""},
    {"DTOC(alta)", "\"31/12/2024\""},
    {"DTOC({})", "\"  /  /    \""},
    {"DTOS(hora)", "\"20240301\""},
    {"CTOD('31/12/2024')", "{^2024-12-31}"},
    {"CTOD('1-2-24')", "{^2024-02-01}"},
    {"CTOD('31/02/2024')", "{}"},
    {"CTOD('mañana')", "{}"},
    {"DATE()", "{^2025-01-15}"},
    {"TIME()", "\"09:08:07\""},
    {"YEAR(alta) + MONTH(hora) + DAY({})", "2027"},
    {"RECNO()", "1"},
    {"DELETED()", ".F."},
};

class Lenguaje : public ::testing::Test {
  protected:
    void SetUp() override {
        areas_.poner("clientes", clientes());
        variables_.poner("nivel", 3);
        variables_.poner("ZEMPRESA", "VELDRA");
        variables_.poner("codcli", "VAR");
        variables_.poner("vacia", Valor::nulo());
    }

    std::string resultado(const char* texto, Comparacion modo) {
        OpcionesExpresion op;
        op.comparacion = modo;
        op.reloj = [] { return FechaHora{{2025, 1, 15}, ((9 * 60 + 8) * 60 + 7) * 1000}; };
        try {
            auto e = Expresion::compilar(texto, Ambito(areas_).con_variables(&variables_), op);
            return mostrar(e.evaluar(areas_.actual().leer(1)));
        } catch (const ErrorExpresion& e) {
            return "error " + std::to_string(e.numero());
        }
    }

    tablas::AreasTrabajo areas_;
    VariablesFijas variables_;
};

TEST_F(Lenguaje, CadaExpresionDaSuResultadoEnLosDosModos) {
    for (const auto& c : casos) {
        EXPECT_EQ(resultado(c.expresion, Comparacion::exacta), c.exacta)
            << c.expresion << " (fuera de las consultas)";
        EXPECT_EQ(resultado(c.expresion, Comparacion::consulta), c.consulta ? c.consulta : c.exacta)
            << c.expresion << " (en una consulta)";
    }
}

}  // namespace
}  // namespace veldra::expresion
