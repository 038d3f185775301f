// La ventana de salida: el interruptor con la S, el botón que se despliega, confirmar o
// cerrar sin confirmar, y el camino del cuadro de error (Cancelar) que vuelve a la ventana
// de salida mientras el programa deba terminar.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMessageBox>

#include "contexto_prueba.h"
#include "ventanas/base/errores.h"
#include "ventanas/controles/boton_si_no.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/menu/inicio.h"
#include "ventanas/menu/salida.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

struct Salida : ::testing::Test {
    Salida() {
        nucleo::f_colores(cp.g());
        cp.contexto.salida = [this] { ventanas::salida(cp.contexto); };
    }
    pruebas::ContextoPrueba cp;
};

void disparar(QTimer* t) {
    ASSERT_TRUE(QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection));
}

// Dispara Timer1 hasta que se pare; devuelve los altos del botón.
std::vector<int> desplegar(salida2& v) {
    std::vector<int> altos;
    for (int i = 0; i < 100 && v.Timer1()->isActive(); ++i) {
        disparar(v.Timer1());
        altos.push_back(v.Command1()->height());
    }
    return altos;
}

// Como con_la_proxima_modal, pero solo con una ventana de salida: entre dos vueltas la
// modal de encima es un momento el menú, y no debe tomarse por la siguiente. La anterior se
// vigila con QPointer: la nueva puede ocupar en la pila la dirección de la ya destruida.
void con_la_proxima_salida(std::function<void(salida2*)> accion) {
    QPointer<QWidget> antes = QApplication::activeModalWidget();
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, antes, accion] {
        auto* v = qobject_cast<salida2*>(QApplication::activeModalWidget());
        if (v && v != antes && v->isVisible()) {
            t->stop();
            t->deleteLater();
            accion(v);
        }
    });
    t->start();
}

}  // namespace

TEST_F(Salida, LaSDosVecesDejaLaRespuestaEnFalsoYElBotonOculto) {
    salida2 v;
    v.show();
    EXPECT_EQ(v.Label1()->text(), "Desea salir?");
    EXPECT_FALSE(v.respuesta());
    EXPECT_TRUE(v.Command1()->isHidden());

    // La S mayúscula, con el foco en el interruptor.
    QTest::keyClick(v.boton_si_no1()->Command1(), Qt::Key_S, Qt::ShiftModifier);
    EXPECT_TRUE(v.respuesta());
    EXPECT_FALSE(v.Command1()->isHidden());
    EXPECT_EQ(v.Command1()->height(), 0) << "se despliega desde nada";
    const std::vector<int> altos = desplegar(v);
    ASSERT_FALSE(altos.empty());
    EXPECT_EQ(altos.front(), 12);
    EXPECT_EQ(v.Command1()->height(), 75);
    EXPECT_FALSE(v.Timer1()->isActive());

    // La s minúscula, con el foco en otro sitio de la ventana (el propio botón de salir).
    QTest::keyClick(v.Command1(), Qt::Key_S);
    EXPECT_FALSE(v.respuesta());
    EXPECT_TRUE(v.Command1()->isHidden());
    desplegar(v);
    EXPECT_EQ(v.Command1()->height(), 0) << "oculto no crece";
}

TEST_F(Salida, BlancoBajoElPuntero) {
    salida2 v;
    v.show();
    v.cambiar();
    desplegar(v);
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(v.Command1(), &entra);
    EXPECT_TRUE(v.Command1()->property("encima").toBool());
    EXPECT_TRUE(v.Command1()->styleSheet().contains("background: white"));
    QEvent sale(QEvent::Leave);
    QApplication::sendEvent(v.Command1(), &sale);
    EXPECT_FALSE(v.Command1()->styleSheet().contains("background: white"));
}

TEST_F(Salida, ConfirmarPoneSwsalirYCerrarPorLaBarraNo) {
    struct Caso {
        bool confirmar;
        bool swsalir;
    };
    for (const Caso& c : {Caso{true, true}, Caso{false, false}}) {
        cp.g().swsalir = false;
        pruebas::con_la_proxima_modal([&](QWidget* m) {
            auto* v = qobject_cast<salida2*>(m);
            ASSERT_TRUE(v);
            if (c.confirmar) {
                QTest::keyClick(v, Qt::Key_S);
                desplegar(*v);
                v->Command1()->click();
            } else {
                QTest::keyClick(v, Qt::Key_S);  // con la respuesta en sí, pero sin pulsar
                v->Titulo1()->salida()->click();
            }
        });
        ventanas::salida(cp.contexto);
        EXPECT_EQ(cp.g().swsalir, c.swsalir) << "confirmar " << c.confirmar;
    }
    // Con la salida ya confirmada no se abre otra vez.
    cp.g().swsalir = true;
    bool abierta = false;
    QPointer<QTimer> vigia = pruebas::con_la_proxima_modal([&](QWidget* m) {
        abierta = true;
        m->close();
    });
    ventanas::salida(cp.contexto);
    delete vigia.data();
    EXPECT_FALSE(abierta);
}

TEST_F(Salida, CancelarEnElErrorVuelveALaSalidaHastaConfirmar) {
    inicio menu;
    menu.show();
    // El cuadro de error: Cancelar. Luego la ventana de salida, que dice que hay que salir:
    // se cierra sin confirmar las dos primeras veces y a la tercera se confirma.
    QStringList textos;
    int vueltas = 0;
    std::function<void(salida2*)> en_salida = [&](salida2* v) {
        textos << v->Label1()->text();
        if (++vueltas < 3) {
            con_la_proxima_salida(en_salida);  // la siguiente vuelta
            v->Titulo1()->salida()->click();
            return;
        }
        QTest::keyClick(v, Qt::Key_S);
        desplegar(*v);
        v->Command1()->click();
    };
    pruebas::con_la_proxima_modal([&](QWidget* m) {
        auto* caja = qobject_cast<QMessageBox*>(m);
        ASSERT_TRUE(caja);
        con_la_proxima_salida(en_salida);
        caja->button(QMessageBox::Cancel)->click();
    });
    errHandler(12, "Campo inexistente", "x = y", "prueba", 7);
    EXPECT_TRUE(cp.g().swsalida);
    ASSERT_EQ(vueltas, 1) << "Cancelar abre la salida una vez";
    EXPECT_FALSE(cp.g().swsalir);
    EXPECT_TRUE(menu.isVisible());

    // El menú vuelve a tener el foco: la salida se abre de nuevo hasta que se confirma, y
    // entonces el menú se cierra.
    menu.al_activarse();
    EXPECT_EQ(vueltas, 3);
    EXPECT_EQ(textos, QStringList(3, "Debe salir del Sistema!!"));
    EXPECT_TRUE(cp.g().swsalir);
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(Salida, SalidaSistemaTerminaElProcesoEnElActo) {
    // En un hijo: cierra las tablas y termina con el código pedido, sin volver.
    EXPECT_EXIT(salida_sistema(cp.contexto, 3), ::testing::ExitedWithCode(3), "");
}
