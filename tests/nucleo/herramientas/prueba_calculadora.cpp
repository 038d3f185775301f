// La calculadora sin ventana: lo que muestran sus dos cajas tras cada serie de teclas, su
// memoria, lo que deja en el historial y la máscara de importes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "nucleo/comun/texto.h"
#include "nucleo/herramientas/calculadora.h"
#include "nucleo/herramientas/calculadora_historial.h"
#include "nucleo/sesion/abridor.h"
#include "sesion_prueba.h"
#include "tablas/error.h"

using namespace veldra;
using namespace veldra::nucleo;

namespace {

// The amounts mask comes from the default globals, so the expected texts follow the program's own
// mask.
const std::string xpic1 = Globales{}.xpic1;

// Pulsa las teclas separadas por blancos; lo que no es el rótulo de una tecla ("2+3*4",
// "999") son varias teclas, una por carácter.
void teclear(Calculadora& c, std::string_view teclas) {
    // The labels longer than one character. A word is matched whole against them, so "M+" has to
    // stand alone between blanks; inside a longer word it would be pressed as two keys.
    static const std::string_view enteras[] = {"00", "M+", "M-", "MR", "MC"};
    std::istringstream in{std::string(teclas)};
    for (std::string t; in >> t;) {
        bool entera = t.size() == 1;
        for (auto e : enteras)
            entera = entera || t == e;
        if (entera) {
            c.pulsar(t);
        } else {
            for (char k : t)
                c.pulsar(std::string(1, k));
        }
    }
}

struct ConHistorial {
    ConHistorial() : c(xpic1) {
        // The callback keeps a pointer to this object, so it has to stay where it was built: in a
        // copy, the calculator would still write to the original's list.
        c.al_igualar = [this](const std::string& e) { guardados.push_back(e); };
    }
    Calculadora c;
    std::vector<std::string> guardados;
};

}  // namespace

TEST(Calculadora, CadaSerieDeTeclasDaSusCajasYSuHistorial) {
    // An empty history means that "=" stored nothing, as with "12+", "5/0" or a value too wide for
    // the mask. In "10/3 = *3" the expression goes on from the rounded 3.33 and gives 9.99, not
    // 10.
    const struct {
        const char* teclas;
        const char* calculando;  // sin los blancos del "="
        const char* resultado;   // sin los blancos de la máscara
        std::vector<std::string> historial;
    } casos[] = {
        {"", "", "0.00", {}},
        {"2+3*4", "2+3*4", "14.00", {}},
        {"2+3*4 =", "14.00", "14.00", {"2+3*4"}},
        {"2+3*4 = *2", "14.00*2", "28.00", {"2+3*4"}},
        // El "=" deja el valor redondeado: lo que sigue parte de él.
        {"10/3 = *3", "3.33*3", "9.99", {"10/3"}},
        {"2**10", "2**10", "1,024.00", {}},
        {"12+", "12+", "12.00", {}},
        {"12+ =", "12+", "12.00", {}},
        {"5 00", "500", "500.00", {}},
        {"7 B", "", "0.00", {}},
        {"2+3 C", "", "0.00", {}},
        {"-5", "-5", "-5.00", {}},
        {"0-0.001", "0-0.001", "0.00", {}},
        // Una cifra tras el "=" es un tercer decimal; se redondea como en papel.
        {"2+3*4 = 5", "14.005", "14.01", {"2+3*4"}},
        // Pulsado otra vez, el "=" guarda el propio resultado.
        {"2+3*4 = =", "14.00", "14.00", {"2+3*4", "           14.00"}},
        {"1.2.3", "1.2.3", "1.20", {}},
        {"2+*3", "2+*3", "2.00", {}},
        // Dividir por cero: "Error" hasta que la expresión vuelva a tener valor; el "=" no
        // hace nada.
        {"5/0", "5/0", "Error", {}},
        {"5/0 =", "5/0", "Error", {}},
        {"5/0+", "5/0+", "Error", {}},
        {"5/0.5", "5/0.5", "10.00", {}},
        {"8/2**-2000", "8/2**-2000", "Error", {}},
        // Lo que no cabe en la máscara: "Desbordamiento", y el "=" no lo guarda.
        {"999999999999.99", "999999999999.99", "999,999,999,999.99", {}},
        {"999999999999.995", "999999999999.995", "Desbordamiento", {}},
        {"-999999999999.995", "-999999999999.995", "Desbordamiento", {}},
        {"9999999999999 =", "9999999999999", "Desbordamiento", {}},
        {"9**999", "9**999", "Desbordamiento", {}},
        {"9**999 B", "9**99", "Desbordamiento", {}},
        {"9**999 B B", "9**9", "387,420,489.00", {}},
    };
    for (const auto& k : casos) {
        // A new calculator for each case keeps expression, memory and history from leaking into
        // the next one.
        ConHistorial h;
        teclear(h.c, k.teclas);
        EXPECT_EQ(recortar(h.c.calculando()), k.calculando) << "«" << k.teclas << "»";
        EXPECT_EQ(recortar(h.c.resultado()), k.resultado) << "«" << k.teclas << "»";
        // The history is compared untrimmed, so a result stored by a second "=" keeps the blanks
        // it has in the expression box.
        EXPECT_EQ(h.guardados, k.historial) << "«" << k.teclas << "»";
    }
}

TEST(Calculadora, LasCajasLlevanSusBlancosYElNumeroDeLaCaja) {
    ConHistorial h;
    teclear(h.c, "1234.5");
    // "1,234.50" takes 8 characters, so 10 blanks bring it to 18.
    EXPECT_EQ(h.c.resultado(), "          1,234.50");  // 18, como la máscara
    EXPECT_DOUBLE_EQ(h.c.resulta2(), 1234.5);
    teclear(h.c, "=");
    // After "=" the expression box holds the value without thousands separators, padded to 16, and
    // the next keys are appended to it, as "/0" does here.
    EXPECT_EQ(h.c.calculando(), "         1234.50");  // 16
    teclear(h.c, "/0");
    EXPECT_EQ(h.c.resultado(), "Error");
    EXPECT_EQ(h.c.resulta2(), 0) << "lo que no es un número vale 0 para la memoria";
}

TEST(Calculadora, LaMemoria) {
    ConHistorial h;
    Calculadora& c = h.c;
    const Color gris{240, 240, 240}, azul{0, 128, 192};
    EXPECT_EQ(c.color_mr(), gris);
    // The value 14 goes in with M+, C clears the expression but not the memory, and M- takes 4
    // away, which leaves the 10 that MR shows below.
    teclear(c, "2+3*4 = M+ C 4 M-");
    EXPECT_EQ(c.color_mr(), azul);
    teclear(c, "MR");
    EXPECT_EQ(recortar(c.resultado()), "10.00");
    EXPECT_EQ(c.calculando(), "4") << "MR no toca la expresión";
    EXPECT_DOUBLE_EQ(c.resulta2(), 10);
    // La tecla siguiente vuelve a mostrar el valor de la expresión.
    teclear(c, "5");
    EXPECT_EQ(recortar(c.resultado()), "45.00");
    // M+ suma lo que muestra la caja, también lo que puso MR.
    teclear(c, "C MR M+ MR");
    EXPECT_EQ(recortar(c.resultado()), "20.00");
    // MC empties both running totals and also puts the result box back to zero.
    teclear(c, "MC");
    EXPECT_EQ(c.color_mr(), gris);
    EXPECT_EQ(recortar(c.resultado()), "0.00");
    EXPECT_EQ(c.mmas(), 0);
    EXPECT_EQ(c.mmenos(), 0);
    // Una memoria fuera de la máscara tampoco se muestra cortada.
    teclear(c, "999999999999 M+ M+ MR");
    EXPECT_EQ(c.resultado(), "Desbordamiento");
}

TEST(Calculadora, LoElegidoEnElHistorialPasaASerLaExpresion) {
    ConHistorial h;
    teclear(h.c, "7+");
    // Replaces the whole expression, discarding the pending "7+", and works out its value at once.
    h.c.recuperar("2+3*4");
    EXPECT_EQ(h.c.calculando(), "2+3*4");
    EXPECT_EQ(recortar(h.c.resultado()), "14.00");
    h.c.recuperar("");
    EXPECT_EQ(h.c.calculando(), "2+3*4") << "sin elegir nada, nada cambia";
    // Recalling an entry stores nothing by itself; the single record in the list comes from this
    // "=".
    teclear(h.c, "=");
    EXPECT_EQ(h.guardados, std::vector<std::string>{"2+3*4"});
}

TEST(Calculadora, UnaTeclaQueNoExisteEsUnError) {
    Calculadora c(xpic1);
    EXPECT_THROW(c.pulsar("%"), Error);
    // tecla_de_acceso does return this label for 'T', so a caller has to deal with it before
    // handing the key to pulsar.
    EXPECT_THROW(c.pulsar("Copiar Total"), Error) << "copiar es cosa de la ventana";
}

TEST(Calculadora, SiElHistorialFallaLaExpresionQuedaComoEstaba) {
    Calculadora c(xpic1);
    // Stands for a history that cannot be written. The error has to come out of pulsar, and the
    // expression may be replaced only once the callback has returned, so that the user can press
    // "=" again.
    c.al_igualar = [](const std::string&) { throw Error(CodigoError::escritura, "disco lleno"); };
    teclear(c, "2+3");
    EXPECT_THROW(c.pulsar("="), Error);
    EXPECT_EQ(c.calculando(), "2+3");
}

TEST(Calculadora, TeclasDeAcceso) {
    const struct {
        char c;
        const char* tecla;
    } casos[] = {{'0', "0"}, {'9', "9"}, {'.', "."},
                 {'/', "/"}, {'=', "="}, {'C', "C"},
                 {'c', "C"}, {'b', "B"}, {'T', "Copiar Total"},
                 {'M', ""},  {'x', ""},  {',', ""},
                 {' ', ""}};
    // An empty text means the character is no key. The letters C and B are also accepted in lower
    // case.
    for (const auto& k : casos)
        EXPECT_EQ(tecla_de_acceso(k.c), k.tecla) << "'" << k.c << "'";
}

TEST(Calculadora, MascaraDeImportes) {
    const struct {
        double v;
        const char* texto;
    } casos[] = {
        {0, "0.00"},
        {1234567.891, "1,234,567.89"},
        {-1234.5, "-1,234.50"},
        {999, "999.00"},
        {1000, "1,000.00"},
        {99.995, "100.00"},
        {1.005, "1.01"},
        {2.675, "2.68"},
        {-0.004, "0.00"},
        {0.1 + 0.2, "0.30"},
        {999999999999.99, "999,999,999,999.99"},
        {-999999999999.99, "-999,999,999,999.99"},
        {1e12, "Desbordamiento"},
        {1e300, "Desbordamiento"},
    };
    // Halves round by the decimal figure as written: 1.005 is held in binary slightly below that
    // value and still gives 1.01. A negative amount that rounds to zero loses its sign.
    for (const auto& k : casos) {
        const std::string t = en_mascara(k.v, xpic1);
        EXPECT_EQ(recortar(t), k.texto) << k.v;
        if (t != "Desbordamiento") {
            // The mask width is a minimum, not an exact size: -999,999,999,999.99 takes 19
            // characters against 18. The overflow text is shorter and is left out of the check.
            EXPECT_GE(t.size(), xpic1.size()) << k.v;
        }
    }
}

// El historial en la tabla `calculadora` de la carpeta de datos.
struct Historial : ::testing::Test {
    // Has to be declared before s and dbf, which are initialised from it.
    pruebas::SesionPrueba base;
    Sesion& s = *base.sesion;
    std::string dbf = base.app("calculadora.dbf");

    // Opens a history of its own on each call, so what it returns has been read from the table and
    // not from the instance that wrote it.
    std::vector<std::string> guardados() {
        HistorialCalculadora h(s);
        return h.calculos();
    }
    // Uses a new calculator each time, so the expression starts empty. The callback holds h by
    // reference, which is fine because the calculator dies on return.
    void igualar(HistorialCalculadora& h, std::string_view teclas) {
        Calculadora c(xpic1);
        c.al_igualar = [&h](const std::string& e) { h.agregar(e); };
        teclear(c, teclas);
    }
};

TEST_F(Historial, SeCreaVacioYSobreviveAOtraSesion) {
    ASSERT_FALSE(std::filesystem::exists(dbf));
    // Leaves another table selected beforehand, to check that neither opening nor closing the
    // history moves the selection.
    ASSERT_TRUE(abrir(s, "usuario"));
    {
        HistorialCalculadora h(s);
        ASSERT_TRUE(h.abierto());
        EXPECT_TRUE(std::filesystem::exists(dbf));
        EXPECT_EQ(s.areas.seleccionado(), "usuario") << "la tabla de abajo sigue seleccionada";
        EXPECT_TRUE(h.calculos().empty());
        // Only three entries result: the calculation, its own result from the second "=", and
        // 10/3. The final "12+" ends in an operator, so its "=" stores nothing.
        igualar(h, "2+3*4 = = C 10/3 = 12+ =");
    }
    // Leaving the block destroyed the history, and that is what closes its work area.
    EXPECT_FALSE(s.areas.abierta(HistorialCalculadora::alias));
    EXPECT_EQ(s.areas.seleccionado(), "usuario");
    EXPECT_TRUE(base.interfaz.avisos.empty());

    // Otra ejecución sobre la misma carpeta de la aplicación.
    pruebas::InterfazGrabadora otra_interfaz;
    // A separate session with its own interface, sharing only the folders, so the entries can
    // reach it only through the disk.
    Sesion otra(otra_interfaz, base.carpeta / "app", {base.carpeta / "instalado"});
    HistorialCalculadora h(otra);
    EXPECT_EQ(h.calculos(), (std::vector<std::string>{"2+3*4", "           14.00", "10/3"}));
}

TEST_F(Historial, UnCalculoLargoSeCortaA200) {
    std::string largo;
    // 125 pairs plus a final 1 make 251 characters, well over the 200 that are kept.
    for (int i = 0; i < 125; ++i)
        largo += "1+";
    largo += "1";
    {
        HistorialCalculadora h(s);
        igualar(h, largo + " =");
    }
    const auto g = guardados();
    ASSERT_EQ(g.size(), 1u);
    // The cut text is 100 pairs and ends in "+": the entry is shortened without a warning or an
    // error from agregar.
    EXPECT_EQ(g[0], largo.substr(0, 200));
}

TEST_F(Historial, VaciarLoDejaVacioEnElDiscoYVuelveAEmpezar) {
    {
        HistorialCalculadora h(s);
        igualar(h, "1+1 = 2+2 = 3+3 =");
    }
    // Measured once the first history has closed, so that the size on disk includes its three
    // records.
    const auto lleno = std::filesystem::file_size(dbf);
    HistorialCalculadora h(s);
    h.vaciar();
    EXPECT_TRUE(h.calculos().empty());
    EXPECT_LT(std::filesystem::file_size(dbf), lleno) << "compactada, no solo marcada";
    // The same instance has to go on accepting entries after being emptied.
    igualar(h, "4+4 =");
    EXPECT_EQ(h.calculos(), std::vector<std::string>{"4+4"});
}

TEST_F(Historial, NoSeVaciaSiOtroLaTieneAbierta) {
    HistorialCalculadora h(s);
    igualar(h, "1+1 =");
    // Emptying needs the table to itself, and this second handle, alive until the end of the test,
    // prevents it.
    auto otra = tablas::Tabla::abrir(dbf);  // compartida, como otra calculadora
    // Caught by hand instead of with EXPECT_THROW, since both the error code and the wording shown
    // to the user matter.
    try {
        h.vaciar();
        ADD_FAILURE() << "vació una tabla que otro tenía abierta";
    } catch (const Error& e) {
        EXPECT_EQ(e.codigo(), CodigoError::archivo_en_uso);
        EXPECT_NE(std::string(e.what()).find("no se eliminó nada"), std::string::npos) << e.what();
    }
    EXPECT_EQ(h.calculos(), std::vector<std::string>{"1+1"}) << "sigue abierto y con lo suyo";
    // The failed attempt must leave the history open for writing too, not just for reading.
    igualar(h, "2+2 =");
    EXPECT_EQ(h.calculos().size(), 2u);
}

TEST_F(Historial, EnUnaCarpetaDeDatosQueNoSePuedeCrearSeAvisaYSigueSinHistorial) {
    // La carpeta de datos es un archivo: no se puede crear la tabla en ella.
    std::ofstream(base.app("datos")) << "x";
    // Set before the history is built, because the constructor is what tries to create the table.
    // It reports the failure through the interface and does not throw, so the calculator can still
    // open.
    s.g.zudat = "datos/";
    HistorialCalculadora h(s);
    EXPECT_FALSE(h.abierto());
    ASSERT_EQ(base.interfaz.avisos.size(), 1u);
    EXPECT_NE(base.interfaz.avisos[0].find("No se puede crear el histórico de la calculadora"),
              std::string::npos)
        << base.interfaz.avisos[0];
    // Without a table, adding is an error and not a silent loss; escribible and abierto let a
    // caller ask first.
    EXPECT_THROW(h.agregar("1+1"), Error);
}

TEST_F(Historial, EnUnaCarpetaDeSoloLecturaSeVePeroNoSeCambia) {
    {
        HistorialCalculadora h(s);
        igualar(h, "1+1 =");
    }
    // Turned on only after the first history has created the table and stored an entry, so that
    // there is something to read.
    s.carpeta_solo_lectura = true;
    HistorialCalculadora h(s);
    EXPECT_TRUE(h.abierto());
    EXPECT_FALSE(h.escribible());
    EXPECT_EQ(h.calculos(), std::vector<std::string>{"1+1"});
    ASSERT_EQ(base.interfaz.avisos.size(), 1u);
    EXPECT_NE(base.interfaz.avisos[0].find("solo lectura"), std::string::npos)
        << base.interfaz.avisos[0];
    // Both ways of changing the table throw, and the list read afterwards shows that neither left
    // a trace.
    EXPECT_THROW(h.agregar("2+2"), Error);
    EXPECT_THROW(h.vaciar(), Error);
    EXPECT_EQ(h.calculos(), std::vector<std::string>{"1+1"});
}

TEST(HistorialALaVista, LasUltimasVeinte) {
    // Index of the first entry shown: 0 up to twenty entries, then the total less 20, so 21
    // entries hide just the oldest.
    EXPECT_EQ(primera_a_la_vista(0), 0u);
    EXPECT_EQ(primera_a_la_vista(20), 0u);
    EXPECT_EQ(primera_a_la_vista(21), 1u);
    EXPECT_EQ(primera_a_la_vista(100), 80u);
}
