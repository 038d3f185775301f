// Los errores de una expresión: número, mensaje en castellano y columna (en caracteres).

#include <gtest/gtest.h>

#include "expresion/expresion.h"
#include "tablas/archivo_memoria.h"

namespace veldra::expresion {
namespace {

// Feeds expressions that must be rejected to the compiler or the evaluator and checks the number,
// column and detail of the error that comes out. Most faults surface while compiling; a variable's
// type, or a field with no record to read, only fails at evaluation. Tests that need fields build
// their own one-record in-memory table, declared before the expression so that it outlives it.
std::unique_ptr<tablas::Tabla> clientes() {
    auto t = tablas::Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("clientes.dbf"), nullptr,
                                  {{"nomcli", 'C', 40}, {"saldo", 'N', 12, 2}});
    // Values are paired with fields by position, 0 being nomcli and 1 saldo. This is the record
    // that leer(1) returns in the later tests.
    t->agregar({{0, "CAFE"}, {1, 5}});
    return t;
}

struct CasoError {
    std::string expresion;
    // In the table below, 10 goes with malformed text, 11 with a wrong count or type of arguments,
    // 12 with unknown names, 13 with an alias that is not open and 107 with operand types.
    int numero;
    // Counted from 1 in characters, not bytes: in 'ñandú' € 1 the € is at 9, though in UTF-8 it
    // starts at byte 11. A fault at the end of the text points one past it, so "1 +" gives 4.
    int columna;
    std::string detalle;
};

TEST(Errores, AlCompilarDicenQueYDonde) {
    auto t = clientes();
    // An unclosed text is reported at its opening quote, an unclosed parenthesis at the end of the
    // input. A bad argument is reported where it starts, parentheses included: 14 in LEFT(nomcli,
    // (nomcli)), not 15.
    const CasoError casos[] = {
        {"", 10, 1, "La expresión está vacía"},
        {"1 +", 10, 4, "Se esperaba un valor y hay el final de la expresión"},
        {"1 2", 10, 3, "Se esperaba un operador y hay «2»"},
        {"(1 + 2", 10, 7,
         "Falta «)» para cerrar el paréntesis de la columna 1; hay el final de la expresión"},
        {"UPPER(nomcli", 10, 13,
         "Falta «)» para cerrar el paréntesis de la columna 6; hay el final de la expresión"},
        {"nomcli = 'abc", 10, 10, "Falta cerrar el texto"},
        {"nomcli @ 'a'", 10, 8, "Carácter inesperado «@»"},
        {"'ñandú' € 1", 10, 9, "Carácter inesperado «€»"},
        {"{^2024-02-30}", 10, 1,
         "Fecha mal escrita; se escribe {^aaaa-mm-dd} o {^aaaa-mm-dd hh:mm:ss}"},
        {"{2024-02-01}", 10, 1,
         "Fecha mal escrita; se escribe {^aaaa-mm-dd} o {^aaaa-mm-dd hh:mm:ss}"},
        {"12abc", 10, 1, "Número mal escrito «12abc»"},
        {"saldo > 1 AND nomclo = 'x'", 12, 15,
         "Nombre desconocido «nomclo»: no es un campo de clientes ni una variable"},
        {"m.saldo", 12, 1, "Variable desconocida «m.saldo»"},
        {"pedido.numero", 13, 1, "No hay ninguna tabla abierta con el alias «pedido»"},
        {"clientes->numero", 12, 1, "La tabla clientes no tiene el campo «numero»"},
        {"FOO(1)", 12, 1, "Función desconocida «FOO»"},
        {"LEFT('a')", 11, 1, "LEFT admite 2 argumentos y recibe 1"},
        {"SUBSTR('a', 1, 2, 3)", 11, 1, "SUBSTR admite de 2 a 3 argumentos y recibe 4"},
        {"INLIST(1)", 11, 1, "INLIST admite 2 argumentos o más y recibe 1"},
        {"'ñandú' + 1", 107, 9, "Tipos incompatibles en «+»: texto y número"},
        {"-nomcli", 107, 1, "Tipo incompatible en «-»: texto"},
        {"UPPER(saldo * 2)", 11, 7, "UPPER espera un texto en el argumento 1 y recibe un número"},
        {"LEFT(nomcli, (nomcli))", 11, 14,
         "LEFT espera un número en el argumento 2 y recibe un texto"},
    };
    for (const auto& c : casos) {
        try {
            Expresion::compilar(c.expresion, Ambito(*t));
            // Does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.expresion << ": compiló";
        } catch (const ErrorExpresion& e) {
            EXPECT_EQ(e.numero(), c.numero) << c.expresion;
            EXPECT_EQ(e.columna(), c.columna) << c.expresion;
            EXPECT_EQ(e.detalle(), c.detalle) << c.expresion;
        }
    }
}

TEST(Errores, ElMensajeLlevaLaColumnaYElLugar) {
    try {
        Expresion::compilar("1 +");
        FAIL();
    } catch (const Error& e) {
        // what() is the detail plus the column in parentheses and a full stop; detalle() carries
        // neither.
        EXPECT_STREQ(e.what(), "Se esperaba un valor y hay el final de la expresión (columna 4).");
        EXPECT_EQ(e.lugar(), "columna 4");
    }
}

TEST(Errores, ElAnidamientoYElLargoTienenTope) {
    std::string hondo = std::string(300, '(') + "1" + std::string(300, ')');
    // Grows to 1201 characters with no parentheses, so it is the chain of 600 sums that must be
    // refused.
    std::string largo = "1";
    for (int i = 0; i < 600; ++i)
        largo += "+1";
    // The third text is a valid "1" after 10001 blanks, so only its length can cause the
    // rejection.
    for (const auto& texto : {hondo, largo, std::string(10001, ' ') + "1"})
        EXPECT_THROW(Expresion::compilar(texto), ErrorExpresion);
    // Por debajo de los topes se compila y evalúa sin agotar la pila.
    EXPECT_EQ(Expresion::compilar(std::string(150, '(') + "1" + std::string(150, ')')).evaluar(),
              tablas::Valor(1));
}

TEST(Errores, LaCondicionDebeSerLogica) {
    auto t = clientes();
    try {
        Expresion::compilar_condicion("saldo + 1", Ambito(*t));
        FAIL();
    } catch (const ErrorExpresion& e) {
        EXPECT_EQ(e.detalle(), "La condición debe dar un valor lógico y da un número");
    }
    // Una variable de tipo desconocido al compilar se comprueba al evaluar.
    VariablesFijas v;
    v.poner("filtro", "texto");
    // Compiled outside the EXPECT_THROW, so an error raised this early would fail the test.
    auto c = Expresion::compilar_condicion("filtro", Ambito(*t).con_variables(&v));
    EXPECT_THROW(c.cumple(t->leer(1)), ErrorExpresion);
}

TEST(Errores, AlEvaluarTambienLlevanLaColumna) {
    auto t = clientes();
    VariablesFijas v;
    v.poner("tasa", "no es número");
    auto e = Expresion::compilar("saldo * tasa", Ambito(*t).con_variables(&v));
    try {
        e.evaluar(t->leer(1));
        FAIL();
    } catch (const ErrorExpresion& e) {
        EXPECT_EQ(e.numero(), 107);
        // The column of the operator, not of tasa, which starts at 9.
        EXPECT_EQ(e.columna(), 7);
        EXPECT_EQ(e.detalle(), "Tipos incompatibles en «*»: número y texto");
    }
    // Los campos piden registro.
    EXPECT_THROW(Expresion::compilar("saldo", Ambito(*t)).evaluar(), ErrorExpresion);
}

}  // namespace
}  // namespace veldra::expresion
