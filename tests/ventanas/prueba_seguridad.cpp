// La ventana de entrada con sus controles de verdad: lo tecleado en la caja de la clave,
// los tres intentos, las maneras de acabar sin usuario (la cuenta atrás, el botón de
// cerrar, Esc), el usuario inicial, la entrada automática, la clave en claro de una
// instalación anterior y la clave inicial que nadie puso. Los temporizadores se disparan a
// mano; los avisos del núcleo los apunta la interfaz de la prueba.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <fstream>

#include "contexto_prueba.h"
#include "nucleo/arranque/etapas.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/ingreso/ingreso.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/instalacion.h"
#include "tablas/tabla.h"
#include "ventanas/arranque/seguridad.h"
#include "ventanas/controles/backtime.h"
#include "ventanas/controles/titulo_ventana.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

// Emits the timer's signal by hand. With a direct connection the slots have already run when this
// returns, so a test can count ticks exactly without waiting for the clock.
void disparar(QTimer* t) {
    QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

using Usuarios = std::vector<std::pair<std::string, std::string>>;

// Una instalación con clave inicial "INICIO" (si `con_clave_inicial`) y estos usuarios
// (nombre, clave); con `ancho_en_claro`, la tabla de una instalación anterior, con las
// claves en claro en un campo de ese ancho.
struct Entrada : ::testing::Test {
    // Leaves the tables closed on both paths, so the window under test has to open the user table
    // by itself. An empty `usuarios` gives a table with no rows. A nonzero `ancho_en_claro` is
    // both the switch to clear keys and the width of their field.
    void preparar(const Usuarios& usuarios, bool con_clave_inicial = true, int ancho_en_claro = 0) {
        auto& s = *cp.base.sesion;
        // With false nothing is written to instalacion.ini, which is the state the test of the
        // missing initial key starts from.
        if (con_clave_inicial)
            nucleo::guardar_instalacion(cp.base.app("instalacion.ini"),
                                        {{"clave_inicial", nucleo::resumir_clave("INICIO")}});
        nucleo::abrir(s, "usuario");
        // The path has to be taken while the area is still open, because both branches close it
        // further down.
        ruta = s.areas.actual().nombre();
        if (ancho_en_claro) {
            // The area is closed before its file is removed and created again under the same path,
            // so the session does not keep working on the old table.
            s.areas.cerrar_todas();
            std::filesystem::remove(ruta);
            auto t = tablas::Tabla::crear(ruta, {{"nombre", 'C', 30},
                                                 {"clave", 'C', ancho_en_claro},
                                                 {"negadas", 'C', 200},
                                                 {"limitado", 'L'}});
            // Fields go by position here: 0 is nombre and 1 is clave, in the order of the creation
            // list just above. Changing that list means changing these numbers.
            for (const auto& [n, c] : usuarios)
                t->agregar({{0, n}, {1, c}});
            return;
        }
        auto& t = s.areas.actual();
        // This table has the structure that nucleo::abrir gave it, so fields are looked up by
        // name. The "informes" put in negadas is what the first test expects to find in c_negadas
        // after entering.
        for (const auto& [n, c] : usuarios)
            t.agregar({{t.indice("nombre"), n},
                       {t.indice("clave"), nucleo::resumir_clave(c)},
                       {t.indice("negadas"), "informes"}});
        s.areas.cerrar_todas();
    }
    // Reads the keys back from the file through a table of its own, in stored order, so the result
    // is what was really written and not what a window holds. As a side effect it closes the
    // session's areas, even if a window is open at that moment.
    std::vector<std::string> claves_guardadas() {
        cp.base.sesion->areas.cerrar_todas();
        auto t = tablas::Tabla::abrir(ruta);
        std::vector<std::string> r;
        t->recorrer([&](const tablas::Registro& reg) {
            r.push_back(reg.valor(t->indice("clave")).texto());
            return true;
        });
        return r;
    }
    // The list grows during the whole test and is not emptied between windows, so exact
    // comparisons count the notices of each window opened so far.
    const std::vector<std::string>& avisos() const { return cp.base.interfaz.avisos; }

    pruebas::ContextoPrueba cp;
    // Filled in by preparar; claves_guardadas and the test that spoils the table depend on it.
    std::string ruta;
};

// Teclea en la caja y pulsa Enter (el botón por omisión, "Confirmar").
void teclear_y_enter(QLineEdit* caja, const QString& texto) {
    // The text is added to whatever the box already holds. Callers rely on the window emptying it
    // after a failed attempt.
    caja->setFocus();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

}  // namespace

TEST_F(Entrada, MinusculasComoAsteriscosEnMayusculasYCuentanLosDiezPrimeros) {
    preparar({{"PEDRO", "P1"}, {"ANA", "ABCDEFGHIJ"}});
    seguridad v;
    EXPECT_EQ(v.windowTitle(), "Seguridad - Pedidos VELDRA");
    EXPECT_FALSE(v.barra()->mostrar_ayuda());
    ASSERT_EQ(v.Combo1()->count(), 2);
    EXPECT_EQ(v.Combo1()->currentText(), "ANA");  // el primero en orden alfabético
    EXPECT_FALSE(v.Combo1()->isEditable());
    EXPECT_TRUE(v.Command1()->isDefault());
    EXPECT_EQ(v.Command1()->text(), "Confirmar");
    EXPECT_EQ(v.Label1()->text(), "Contraseña:");
    EXPECT_EQ(v.Label2()->text(), "Usuario:");
    EXPECT_FALSE(v.pide_clave_inicial());

    QTest::keyClicks(v.clave(), QString(40, 'x'));
    EXPECT_EQ(v.clave()->text(), QString(30, 'X'));  // 30 como mucho
    // The box is full at 30 characters; without emptying it, the key typed below would not get in.
    v.clave()->clear();

    // The watcher has to be armed before abrir(), which does not return until the window is
    // closed.
    QPointer<QTimer> vigia = pruebas::con_la_proxima_modal([](QWidget* m) {
        auto* w = qobject_cast<seguridad*>(m);
        ASSERT_NE(w, nullptr);
        // Eleven letters against a stored key of ten, ABCDEFGHIJ. Entering as ANA shows that the K
        // is left out of the comparison, although the box keeps and displays it.
        QTest::keyClicks(w->clave(), "abcdefghijk");
        EXPECT_EQ(w->clave()->text(), "ABCDEFGHIJK");
        EXPECT_EQ(w->clave()->displayText(), QString(11, '*'));
        QTest::keyClick(w->clave(), Qt::Key_Return);
    });
    const QVariant r = v.abrir();
    // The QPointer is null if the timer has already deleted itself, and deleting null does
    // nothing; otherwise this removes the watcher before the test goes on.
    delete vigia.data();
    EXPECT_EQ(r.toString(), "ANA");
    EXPECT_EQ(cp.g().c_usuario, "ANA");
    EXPECT_EQ(cp.g().c_negadas, "informes");
    EXPECT_FALSE(cp.g().swsalida);
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::menu);
    EXPECT_TRUE(cp.base.sesion->areas.alias().empty());  // cierra las tablas
    EXPECT_TRUE(avisos().empty());
}

TEST_F(Entrada, LaTerceraClaveEquivocadaCierraConElIntento3) {
    preparar({{"ANA", "A1"}});
    seguridad v;
    v.show();
    // Three spaces count as blank: there is a notice and the focus stays in the box, but the
    // attempt counter remains at 0.
    teclear_y_enter(v.clave(), "   ");
    EXPECT_EQ(v.xcuenta(), 0);  // la clave en blanco no cuenta
    EXPECT_EQ(v.focusWidget(), v.clave());
    for (int i = 1; i <= 2; ++i) {
        teclear_y_enter(v.clave(), "mala");
        EXPECT_EQ(v.xcuenta(), i);
        EXPECT_TRUE(v.isVisible());
        EXPECT_TRUE(v.clave()->text().isEmpty());  // la caja, vacía para otro intento
    }
    teclear_y_enter(v.clave(), "otra");
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.retorno().isValid());
    EXPECT_TRUE(cp.g().swsalida);
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::salida);
    // The whole list is compared: one notice for the blank key, without a number, and then
    // attempts 1 to 3. An extra or missing notice fails here.
    EXPECT_EQ(avisos(),
              (std::vector<std::string>{"Aviso del Sistema|LA CLAVE NO PUEDE ESTAR EN BLANCO",
                                        "Aviso del Sistema|CLAVE INVALIDA, Intento 1 de 3",
                                        "Aviso del Sistema|CLAVE INVALIDA, Intento 2 de 3",
                                        "Aviso del Sistema|CLAVE INVALIDA, Intento 3 de 3"}));
}

// The ways of leaving without a user must end alike: window closed, invalid return value, swsalida
// set, stage salida and no table open.
TEST_F(Entrada, SinUsuarioPorLaCuentaAtrasElBotonDeCerrarOEsc) {
    preparar({{"ANA", "A1"}});
    struct Caso {
        const char* que;
        std::function<void(seguridad&)> accion;
    };
    const Caso casos[] = {
        {"cuenta atrás",
         [](seguridad& v) {
             // Each tick adds 0.2, so 499 ticks give 99.8 and the window is still there; tick 500
             // reaches 100 and closes it. The sum is of decimals, hence the comparison with a
             // tolerance.
             for (int i = 0; i < 499; ++i)
                 disparar(v.Timer1());
             EXPECT_TRUE(v.isVisible());
             EXPECT_NEAR(v.Backtime1()->eltiempo(), 99.8, 1e-9);
             // If typing restarted the count, the next tick would be the first of a new one and
             // Timer1 would still be active.
             QTest::keyClicks(v.clave(), "a");  // teclear no vuelve a empezar la cuenta
             disparar(v.Timer1());
             EXPECT_FALSE(v.Timer1()->isActive());
         }},
        {"botón de cerrar", [](seguridad& v) { v.barra()->salida()->click(); }},
        {"Esc", [](seguridad& v) { QTest::keyClick(&v, Qt::Key_Escape); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // The previous case leaves swsalida true and the stage in salida. Without putting them
        // back, the checks below would pass even if this window set nothing.
        cp.g().swsalida = false;
        cp.g().la_etapa = nucleo::etapa::trabajando;
        seguridad v;
        EXPECT_TRUE(v.Timer1()->isActive());
        EXPECT_EQ(v.Timer1()->interval(), 100);
        v.show();
        c.accion(v);
        EXPECT_FALSE(v.isVisible());
        EXPECT_FALSE(v.retorno().isValid());
        EXPECT_TRUE(cp.g().swsalida);
        EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::salida);
        EXPECT_TRUE(cp.base.sesion->areas.alias().empty());
    }
}

TEST_F(Entrada, TablaVaciaOfreceAlUsuarioInicialConLaClaveDeLaInstalacion) {
    preparar({});
    seguridad v;
    ASSERT_EQ(v.Combo1()->count(), 1);
    EXPECT_EQ(v.Combo1()->currentText(), "USUARIO INICIAL");
    v.show();
    // The table has no rows, so the key accepted here can only be the "INICIO" that preparar saved
    // for the installation, typed in lower case.
    teclear_y_enter(v.clave(), "inicio");
    EXPECT_EQ(v.retorno().toString(), "USUARIO INICIAL");
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::menu);
}

TEST_F(Entrada, AutomaticaComoElPrimeroGuardadoAlTomarElFoco) {
    preparar({{"PEDRO", "P1"}, {"ANA", "A1"}});
    const std::string marcador = cp.base.app(nucleo::archivo_entrada_automatica);
    // The marker is an empty file. Its mode and that of its folder are then set explicitly,
    // writable by the owner alone, so the result does not depend on the umask of whoever runs the
    // tests.
    std::ofstream(marcador) << "";
    ::chmod(marcador.c_str(), 0644);
    ::chmod(cp.base.app("").c_str(), 0755);
    {
        seguridad v(false);  // el marcador no estaba al abrirse la carga: se pide la clave
        v.show();
        // Emitted by hand in place of the window really taking the focus. The marker is on disk by
        // now, yet with false in the constructor the window stays open asking for the key.
        emit v.activada();
        EXPECT_TRUE(v.isVisible());
    }
    seguridad v(true);
    v.show();
    emit v.activada();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.retorno().toString(), "PEDRO");  // el primero guardado, no el alfabético
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::menu);
    EXPECT_TRUE(avisos().empty());
}

TEST_F(Entrada, UnaTablaDeUsuariosInservibleAcabaSinUsuario) {
    preparar({{"ANA", "A1"}});
    // preparar has closed the table, so it can be overwritten. The key typed afterwards is ANA's
    // correct one: what prevents entry is the table.
    std::ofstream(ruta, std::ios::trunc) << "esto no es una tabla";
    seguridad v;
    EXPECT_EQ(v.Combo1()->count(), 0);
    v.show();
    teclear_y_enter(v.clave(), "a1");
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.retorno().isValid());
    EXPECT_TRUE(cp.g().swsalida);
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::salida);
    // Has to stop the test if the list is empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(avisos().empty());
    EXPECT_EQ(avisos().back(), "Aviso|Reinstale el Sistema por favor...");
}

TEST_F(Entrada, LaClaveEnClaroDeAntesEntraYQuedaSuResumen) {
    // Two users with clear keys in a field 10 wide. The list opens on ANA, the first
    // alphabetically, so only her key is used to enter.
    preparar({{"ANA", "CLAVE1"}, {"LUIS", "LUIS"}}, true, 10);
    seguridad v;
    v.show();
    teclear_y_enter(v.clave(), "clave1");
    EXPECT_EQ(v.retorno().toString(), "ANA");
    const auto claves = claves_guardadas();
    ASSERT_EQ(claves.size(), 2u);
    EXPECT_TRUE(nucleo::verificar_clave("CLAVE1", claves[0]));
    // LUIS did not enter, so his key is still in clear: the conversion touches the row of the user
    // who enters and not the whole table.
    EXPECT_EQ(claves[1], "LUIS");
    seguridad otra;  // y con su resumen sigue entrando
    otra.show();
    teclear_y_enter(otra.clave(), "CLAVE1");
    EXPECT_EQ(otra.retorno().toString(), "ANA");
}

TEST_F(Entrada, SinClaveInicialLaPideDosVecesYCreaAlUsuarioInicial) {
    preparar({}, false);
    {
        seguridad v;
        ASSERT_TRUE(v.pide_clave_inicial());
        EXPECT_EQ(v.Combo1()->currentText(), "USUARIO INICIAL");
        v.show();
        EXPECT_FALSE(v.clave()->isVisible());
        EXPECT_TRUE(v.clave_nueva()->isVisible());
        EXPECT_TRUE(v.clave_repetida()->isVisible());
        EXPECT_EQ(v.clave_nueva()->maxLength(), 10);
        QTest::keyClicks(v.clave_nueva(), "nueva");
        EXPECT_EQ(v.clave_nueva()->displayText(), "*****");
        // "nueva" and "nuevo" differ in the last letter. The mismatch empties both boxes and does
        // not use up an attempt.
        teclear_y_enter(v.clave_repetida(), "nuevo");
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.xcuenta(), 0);
        EXPECT_TRUE(v.clave_nueva()->text().isEmpty());
        EXPECT_TRUE(v.clave_repetida()->text().isEmpty());
        // This call closes the session's tables with the window still open; the same window must
        // still manage to create the user afterwards.
        EXPECT_TRUE(claves_guardadas().empty());  // nada se crea sin la clave

        QTest::keyClicks(v.clave_nueva(), "nueva");
        teclear_y_enter(v.clave_repetida(), "nueva");
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(v.retorno().toString(), "USUARIO INICIAL");
        EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::menu);
    }
    // One notice in total, the one for the mismatch, so the successful second try added none. The
    // assertion also protects the access to avisos()[0].
    ASSERT_EQ(avisos().size(), 1u);
    EXPECT_NE(avisos()[0].find("NO SON IGUALES"), std::string::npos);
    const auto claves = claves_guardadas();
    ASSERT_EQ(claves.size(), 1u);
    EXPECT_TRUE(nucleo::verificar_clave("NUEVA", claves[0]));

    // Now that the user has a row with a key, a new window goes back to the single box and checks
    // against that row.
    seguridad despues;  // la próxima vez, la contraseña de siempre
    EXPECT_FALSE(despues.pide_clave_inicial());
    despues.show();
    EXPECT_TRUE(despues.clave()->isVisible());
    teclear_y_enter(despues.clave(), "nueva");
    EXPECT_EQ(despues.retorno().toString(), "USUARIO INICIAL");
}
