// La calculadora de F3 con sus teclas de verdad: lo que muestran sus cajas, MR en azul,
// "Copiar Total" al portapapeles, F3 desde el menú (sin cortina ni una segunda
// calculadora), el histórico que sobrevive a otra sesión, sus 20 últimas a la vista y su
// borrado tras confirmarlo.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <filesystem>

#include "contexto_prueba.h"
#include "nucleo/comun/texto.h"
#include "ventanas/base/proceso.h"
#include "ventanas/herramientas/calculadora.h"
#include "ventanas/herramientas/conectar_calculadora.h"
#include "ventanas/herramientas/his_calculo.h"
#include "ventanas/mensajes/opcion.h"
#include "ventanas/menu/inicio.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

struct VentanaCalculadora : ::testing::Test {
    VentanaCalculadora() { nucleo::f_colores(cp.g()); }
    pruebas::ContextoPrueba cp;
};

// Teclea en la tecla que tiene el foco: cada carácter es una tecla del teclado, "\n" es
// Enter, "\b" Retroceso y "[MR]" un clic en el botón de ese rótulo.
void teclear(calculadora& c, const QString& guion) {
    for (int i = 0; i < guion.size(); ++i) {
        QWidget* foco = c.focusWidget() ? c.focusWidget() : &c;
        const QChar k = guion[i];
        if (k == '\n') {
            QTest::keyClick(foco, Qt::Key_Return);
        } else if (k == '\b') {
            QTest::keyClick(foco, Qt::Key_Backspace);
        } else if (k == '[') {
            const int fin = guion.indexOf(']', i);
            QPushButton* b = c.tecla(guion.mid(i + 1, fin - i - 1).toStdString());
            ASSERT_NE(b, nullptr) << guion.mid(i + 1, fin - i - 1).toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
            i = fin;
        } else {
            QTest::keyClicks(foco, QString(k));
        }
    }
}

QString sin_blancos(QLineEdit* caja) {
    return caja->text().trimmed();
}

QColor fondo_de(QWidget* w) {
    return w->grab().toImage().pixelColor(w->width() / 2, 4);
}

void disparar(QTimer* t) {
    ASSERT_TRUE(QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection));
}

}  // namespace

TEST_F(VentanaCalculadora, LasTeclasDanLoQueMuestranLasCajas) {
    const struct {
        const char* guion;
        const char* calculando;
        const char* resultado;
        std::vector<std::string> historial;
    } casos[] = {
        {"2+3*4", "2+3*4", "14.00", {}},
        {"2+3*4\n", "14.00", "14.00", {"2+3*4"}},
        {"2+3*4\n*2", "14.00*2", "28.00", {"2+3*4"}},
        {"10/3=*3", "3.33*3", "9.99", {"10/3"}},
        {"2**10", "2**10", "1,024.00", {}},
        {"12+\n", "12+", "12.00", {}},
        {"5[00]", "500", "500.00", {}},
        {"7\b", "", "0.00", {}},
        {"7B", "", "0.00", {}},
        {"23c", "", "0.00", {}},
        {"2[+]3[=]", "5.00", "5.00", {"2+3"}},
        {"5/0\n", "5/0", "Error", {}},
        {"9999999999999\n", "9999999999999", "Desbordamiento", {}},
    };
    for (const auto& k : casos) {
        calculadora c;
        c.show();
        teclear(c, QString::fromUtf8(k.guion));
        EXPECT_EQ(sin_blancos(c.calculando()), k.calculando) << k.guion;
        EXPECT_EQ(sin_blancos(c.resultado()), k.resultado) << k.guion;
        EXPECT_EQ(c.calculos().calculos(), k.historial) << k.guion;
        EXPECT_EQ(c.focusWidget(), c.tecla("=")) << "Enter siempre es \"=\": " << k.guion;
        c.calculos().vaciar();
    }
}

TEST_F(VentanaCalculadora, ElDecimalDelTecladoNumericoEsElPuntoAunqueDeComa) {
    calculadora c;
    c.show();
    teclear(c, "1");
    QTest::keyClick(c.focusWidget(), Qt::Key_Comma, Qt::KeypadModifier);
    teclear(c, "5");
    QTest::keyClick(c.focusWidget(), Qt::Key_Comma);  // la coma del teclado no es una tecla
    EXPECT_EQ(c.calculando()->text(), "1.5");
}

TEST_F(VentanaCalculadora, MREnAzulMientrasLaMemoriaGuardaAlgo) {
    calculadora c;
    c.show();
    const QColor gris(240, 240, 240), azul(0, 128, 192);
    EXPECT_EQ(fondo_de(c.tecla("MR")), gris);
    teclear(c, "2+3*4\n[M+]C4[M-]");
    EXPECT_EQ(fondo_de(c.tecla("MR")), azul);
    teclear(c, "[MR]");
    EXPECT_EQ(sin_blancos(c.resultado()), "10.00");
    teclear(c, "[MC]");
    EXPECT_EQ(fondo_de(c.tecla("MR")), gris);
    EXPECT_EQ(sin_blancos(c.resultado()), "4.00");
}

TEST_F(VentanaCalculadora, CopiarTotalDejaElValorComoSeVeYCierra) {
    for (const char* copiar : {"[Copiar Total]", "T"}) {
        calculadora c;
        c.show();
        QGuiApplication::clipboard()->clear();
        teclear(c, QString("1234.5*2") + copiar);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "          2,469.00") << copiar;
        EXPECT_FALSE(c.isVisible()) << copiar;
    }
}

TEST_F(VentanaCalculadora, F3DesdeElMenuAbreUnaSolaSinTaparElMenu) {
    cp.g().c_archifis = cp.base.carpeta / "no-hay/vdcom.veldra";
    QObject dueno;
    atajo_calculadora::instalar(&dueno);
    conectar_calculadora(cp.contexto);
    inicio m;
    m.show();
    m.al_activarse();

    calculadora* primera = nullptr;
    int segundas = 0;
    bool cortina_oculta = false, cerrada_con_esc = false;
    // Un vigía ve abrirse la calculadora, pulsa F3 otra vez y la cierra con Esc. Si ese F3
    // abriera otra, el segundo vigía (un temporal no se dispara dentro de su propio
    // disparo) la cuenta y la cierra.
    QTimer vigia, guarda;
    vigia.setInterval(5);
    guarda.setInterval(5);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        auto* c = qobject_cast<calculadora*>(QApplication::activeModalWidget());
        if (c && primera && c != primera) {
            ++segundas;
            c->cerrar();
        }
    });
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* c = qobject_cast<calculadora*>(QApplication::activeModalWidget());
        if (!c || !c->isVisible() || primera) return;
        primera = c;
        m.perder_foco();  // lo que hace el menú cuando la calculadora le quita el foco
        cortina_oculta = m.fondo()->isHidden();
        QWidget* foco = c->focusWidget() ? c->focusWidget() : c;
        QTest::keyClick(foco, Qt::Key_F3);
        QTest::keyClick(foco, Qt::Key_Escape);
        cerrada_con_esc = !c->isVisible();
        if (!cerrada_con_esc) c->cerrar();
    });
    vigia.start();
    guarda.start();
    QTest::keyClick(&m, Qt::Key_F3);
    vigia.stop();
    guarda.stop();

    ASSERT_NE(primera, nullptr) << "F3 no abrió la calculadora";
    EXPECT_EQ(segundas, 0);
    EXPECT_TRUE(cortina_oculta);
    EXPECT_TRUE(cerrada_con_esc);
    // Cerrada, F3 vuelve a abrirla.
    bool otra_vez = false;
    QPointer<QTimer> vigia_otra = pruebas::con_la_proxima_modal([&](QWidget* w) {
        otra_vez = qobject_cast<calculadora*>(w) != nullptr;
        static_cast<Ventana*>(w)->cerrar();
    });
    QTest::keyClick(&m, Qt::Key_F3);
    EXPECT_TRUE(otra_vez);
    delete vigia_otra.data();
}

TEST_F(VentanaCalculadora, ElHistoricoSobreviveAOtraSesionYSeElige) {
    {
        calculadora c;
        c.show();
        teclear(c, "2+3*4\n[C]10/3\n");
    }
    // Otra ejecución sobre la misma carpeta de la aplicación.
    pruebas::InterfazGrabadora interfaz;
    nucleo::Sesion otra(interfaz, cp.base.carpeta / "app", {cp.base.carpeta / "instalado"});
    Contexto contexto(otra);
    poner_contexto(&contexto);
    {
        calculadora c;
        c.show();
        QStringList vistos;
        // Espacio elige la última, que es la que queda elegida al abrir.
        pruebas::con_la_proxima_modal([&](QWidget* w) {
            auto* h = qobject_cast<his_calculo*>(w);
            ASSERT_NE(h, nullptr);
            for (int i = 0; i < h->lista()->rowCount(); ++i)
                vistos << h->lista()->item(i, 0)->text();
            QTest::keyClick(h->lista(), Qt::Key_Space);
            if (h->isVisible()) {
                ADD_FAILURE() << "Espacio no eligió";
                h->cerrar();
            }
        });
        QTest::mouseClick(c.historial(), Qt::LeftButton);
        EXPECT_EQ(vistos, QStringList({"2+3*4", "10/3"}));
        EXPECT_EQ(c.calculando()->text(), "10/3");
        EXPECT_EQ(sin_blancos(c.resultado()), "3.33");

        // Doble clic en la primera.
        pruebas::con_la_proxima_modal([&](QWidget* w) {
            auto* h = qobject_cast<his_calculo*>(w);
            ASSERT_NE(h, nullptr);
            QWidget* celdas = h->lista()->viewport();
            const QPoint p = h->lista()->visualItemRect(h->lista()->item(0, 0)).center();
            // Como el ratón: pulsar y soltar, y el segundo pulso es el doble clic.
            QTest::mouseClick(celdas, Qt::LeftButton, {}, p);
            QTest::mouseDClick(celdas, Qt::LeftButton, {}, p);
            if (h->isVisible()) {
                ADD_FAILURE() << "el doble clic no eligió";
                h->cerrar();
            }
        });
        QTest::mouseClick(c.historial(), Qt::LeftButton);
        EXPECT_EQ(c.calculando()->text(), "2+3*4");
        EXPECT_EQ(sin_blancos(c.resultado()), "14.00");

        // Esc en la lista sale sin elegir: la expresión no cambia.
        pruebas::con_la_proxima_modal([&](QWidget* w) {
            auto* h = qobject_cast<his_calculo*>(w);
            ASSERT_NE(h, nullptr);
            QTest::keyClick(h->lista(), Qt::Key_Escape);
            if (h->isVisible()) {
                ADD_FAILURE() << "Esc no cerró el histórico";
                h->cerrar();
            }
        });
        QTest::mouseClick(c.historial(), Qt::LeftButton);
        EXPECT_EQ(c.calculando()->text(), "2+3*4");
    }
    poner_contexto(&cp.contexto);
}

TEST_F(VentanaCalculadora, ElHistoricoMuestraLasUltimas20YSeBorraTrasConfirmar) {
    calculadora c;
    c.show();
    for (int i = 1; i <= 30; ++i)
        teclear(c, QString::number(i) + "+1\n[C]");
    {
        his_calculo h(c.calculos());
        h.show();
        QTableWidget* l = h.lista();
        ASSERT_EQ(l->rowCount(), 30);
        EXPECT_EQ(l->rowAt(0), 10) << "la primera a la vista";
        EXPECT_EQ(l->rowAt(l->viewport()->height() - 1), 29) << "y la última";
        EXPECT_EQ(l->currentRow(), 29);

        // "No": nada cambia.
        QString pregunta;
        pruebas::con_la_proxima_modal([&](QWidget* w) {
            auto* o = qobject_cast<opcion*>(w);
            ASSERT_NE(o, nullptr);
            pregunta = o->pregunta()->text();
            o->cerrar();
        });
        QTest::mouseClick(h.papelera(), Qt::LeftButton);
        EXPECT_EQ(pregunta, "Desea eliminar e histórico de Calculos?");
        EXPECT_EQ(c.calculos().calculos().size(), 30u);
        EXPECT_TRUE(h.isVisible());

        pruebas::con_la_proxima_modal([&](QWidget* w) {
            auto* o = qobject_cast<opcion*>(w);
            ASSERT_NE(o, nullptr);
            disparar(o->entrada());
            QTest::mouseClick(o->boton_si(), Qt::LeftButton);
        });
        QTest::mouseClick(h.papelera(), Qt::LeftButton);
        EXPECT_FALSE(h.isVisible());
        EXPECT_TRUE(h.retorno().toString().isEmpty());
    }
    EXPECT_TRUE(c.calculos().calculos().empty());
    teclear(c, "1+1\n");
    EXPECT_EQ(c.calculos().calculos(), std::vector<std::string>{"1+1"});
}
