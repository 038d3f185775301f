// Las barras de título: estado al crearlas y al activarse o desactivarse la ventana, la
// ayuda, el cambio de módulo, el cierre por el botón y por Esc, el arrastre, los colores
// bajo el puntero y los botones de la barra de la ventana principal.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <fstream>

#include "contexto_prueba.h"
#include "nucleo/controles/barra_titulo.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/base/ventana.h"
#include "ventanas/capturas/puntero.h"
#include "ventanas/controles/titulo.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/controles/titulo_ventana_corto.h"
#include "ventanas/controles/titulo_ventana_fondo.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

// The grey of an inactive bar. The bar with the background drawing has it in both states.
const QColor cemento(95, 95, 95);

// Una sesión con los colores del programa, y la tabla de ayuda si se pide (con el nombre en
// mayúsculas, como la deja una copia desde Windows).
struct Barras : ::testing::Test {
    // The colours must be in the session before a bar is built, because the tests compare the
    // bar's colour as soon as it exists.
    Barras() { nucleo::f_colores(cp.g()); }
    // An empty file is enough: these tests need the table to exist, not to have contents. Call it
    // before building the bar, which works out its first state from whether the table is there.
    void poner_tabla_ayuda() { std::ofstream(cp.base.app("AYUDA.DBF")) << ""; }
    pruebas::ContextoPrueba cp;
};

// The label is set here, before there is a bar, because the bar reads it when it is created. Tests
// that put the bar on the stack must declare it after this window: it is then destroyed first and
// removes itself from its parent, instead of being deleted a second time by the window.
std::unique_ptr<Ventana> ventana(const QString& etiqueta = {}, const QString& nombre = "opciones") {
    auto v = std::make_unique<Ventana>(nombre, "Opciones del Sistema");
    v->resize(400, 200);
    v->poner_etiqueta(etiqueta);
    v->poner_comentario("Parámetros del sistema");
    return v;
}

// Lo que se ve de la barra (sin mostrar la ventana: visible para la barra).
struct Vista {
    bool salida, cambio, ayuda, ayuda_habilitada;
    // Lets EXPECT_EQ compare the flags in one go, and the operator<< below makes a failure
    // readable.
    bool operator==(const Vista&) const = default;
};
// isVisibleTo asks whether the button would be seen if the bar were, so it works with a window
// that has not been shown. The help counts as seen only with both its picture and its button;
// whether it is enabled is kept apart.
Vista vista(const titulo_ventana& t) {
    return {t.salida()->isVisibleTo(&t), t.cambio()->isVisibleTo(&t),
            t.imagen_ayuda()->isVisibleTo(&t) && t.ayuda()->isVisibleTo(&t),
            t.ayuda()->isEnabled()};
}
std::ostream& operator<<(std::ostream& o, const Vista& v) {
    return o << "salida " << v.salida << ", cambio " << v.cambio << ", ayuda " << v.ayuda << "/"
             << v.ayuda_habilitada;
}

// The event goes straight to the widget, without moving the real pointer. A move carries no button
// of its own (Qt::NoButton); the ones held down go in `botones`, and that is what tells dragging
// from passing over.
void mover_raton(QWidget* w, QPoint global, Qt::MouseButtons botones) {
    QMouseEvent e(QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton, botones,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void entrar(QWidget* w) {
    entra_puntero(w);
}
void salir(QWidget* w) {
    sale_puntero(w);
}

}  // namespace

// La matriz de estados es de la regla (tests/nucleo/controles/prueba_barra_titulo.cpp).
// Aquí, que la barra le pasa lo que lee (la etiqueta, la tabla de ayuda, swayuda y
// en__buscando) y enseña lo que responde, al crearla y en cada asignación de `muestra`. En
// los dos casos cada dato cambia algún botón: en el primero swayuda deja la ayuda al
// activarse, en el segundo la búsqueda quita el cambio.
TEST_F(Barras, MuestraLoQueDiceLaReglaAlCrearYAlActivarseODesactivarse) {
    poner_tabla_ayuda();  // AYUDA.DBF: la barra la encuentra sin distinguir mayúsculas
    struct {
        const char* etiqueta;
        bool swayuda, buscando;
    } casos[] = {{"cambio", true, false}, {"cambio", false, true}};
    // Translates the rule's answer into what vista() reads from the bar, so both sides can be
    // compared.
    auto vista_de = [](const nucleo::EstadoBarra& s) {
        return Vista{s.salida, s.cambio, s.imagen_ayuda, s.ayuda_habilitada};
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.etiqueta) + (c.swayuda ? " swayuda" : "") +
                     (c.buscando ? " buscando" : ""));
        cp.g().swayuda = c.swayuda;
        cp.g().en__buscando = c.buscando;
        // The second value, true, says that there is a help table, and has to agree with the
        // AYUDA.DBF created above.
        const nucleo::EntradaBarra e{c.etiqueta, true, c.swayuda, c.buscando};
        const nucleo::EstadoBarra activa = nucleo::estado_muestra_barra(true, e);
        auto v = ventana(c.etiqueta);
        titulo_ventana t(v.get());
        EXPECT_EQ(vista(t), vista_de(nucleo::estado_inicial_barra(e)));
        // A new bar already looks active, in blue, although muestra() is still false: the flag and
        // the colour only go together from the first assignment on.
        EXPECT_FALSE(t.muestra());
        EXPECT_EQ(t.color_fondo(), azul_titulo());
        t.muestra(true);
        EXPECT_EQ(vista(t), vista_de(activa));
        EXPECT_EQ(t.mostrar_ayuda(), activa.mostrar_ayuda);
        EXPECT_EQ(t.color_fondo(), azul_titulo());
        t.muestra(false);
        EXPECT_EQ(vista(t), vista_de(nucleo::estado_muestra_barra(false, e)));
        EXPECT_EQ(t.color_fondo(), cemento);
        // Activating again must give the same view as the first time, so passing through the
        // inactive state leaves nothing behind.
        t.muestra(true);
        EXPECT_EQ(vista(t), vista_de(activa));
    }
}

TEST_F(Barras, SinTablaDeAyudaNuncaHayAyuda) {
    // With swayuda true the help would stay on activation if there were a table, so what removes
    // it here is the missing file.
    cp.g().swayuda = true;
    auto v = ventana();
    titulo_ventana t(v.get());
    EXPECT_FALSE(t.ayuda()->isEnabled());
    EXPECT_TRUE(t.imagen_ayuda()->isHidden());
    t.muestra(true);
    EXPECT_FALSE(t.mostrar_ayuda());
    EXPECT_TRUE(t.ayuda()->isHidden());
}

TEST_F(Barras, LaAyudaSeAnimaSoloMientrasSeVe) {
    poner_tabla_ayuda();
    auto v = ventana();
    titulo_ventana t(v.get());
    auto* animacion = t.imagen_ayuda()->findChild<QTimer*>("animacion");
    ASSERT_NE(animacion, nullptr);
    // The animation runs from creation, even though the window has not been shown.
    EXPECT_TRUE(animacion->isActive());
    auto* dibujo = qobject_cast<QLabel*>(t.imagen_ayuda());
    // The picture is kept before the tick; one timeout fired by hand must be enough to change it.
    const QImage antes = dibujo->pixmap().toImage();
    QMetaObject::invokeMethod(animacion, "timeout");
    EXPECT_NE(dibujo->pixmap().toImage(), antes);
    t.muestra(true);  // swayuda falso: la ayuda se va
    EXPECT_FALSE(animacion->isActive());
}

TEST_F(Barras, ColorPropioAntesYDespuesDeAsignar) {
    auto v = ventana();
    titulo_ventana t(v.get());
    const QColor verde(46, 160, 67);
    t.poner_color(verde);
    EXPECT_EQ(t.color_fondo(), verde);
    // While the bar is inactive a new colour is stored but not shown. Here green gives way to
    // grey, black is assigned with the grey still in view, and black appears on activation.
    t.muestra(false);
    t.poner_color(Qt::black);
    EXPECT_EQ(t.color_fondo(), cemento) << "inactiva sigue gris";
    t.muestra(true);
    EXPECT_EQ(t.color_fondo(), QColor(Qt::black));
}

TEST_F(Barras, TituloDeDosLineasConElDelSistema) {
    cp.g().c_titulo_sistema = "VELDRA";
    auto una = ventana("sin-ayuda");
    titulo_ventana t1(una.get());
    EXPECT_EQ(t1.Label1()->text(), "Opciones del Sistema");
    EXPECT_EQ(t1.Label1()->font().pointSize(), 10);
    EXPECT_EQ(t1.height(), alto_barra);

    // The word titulo_sistema in the label is what brings in the system title as a first line and
    // raises the font from 10 to 14. The first window has the same c_titulo_sistema in the session
    // and ignores it.
    auto dos = ventana("sin-ayuda titulo_sistema");
    titulo_ventana t2(dos.get());
    EXPECT_EQ(t2.Label1()->text(), "VELDRA\nOpciones del Sistema");
    EXPECT_EQ(t2.Label1()->font().pointSize(), 14);
    EXPECT_GE(t2.height(), t2.Label1()->sizeHint().height()) << "las dos líneas caben";
}

TEST_F(Barras, SigueElAnchoDeLaVentanaYColocaLosBotones) {
    auto v = ventana("cambio");
    titulo_ventana t(v.get());
    // Qt delays the resize event of a hidden widget until it is shown, so the window must be
    // visible for the bar to follow at once.
    v->show();
    for (int ancho : {400, 620}) {
        v->resize(ancho, 300);
        EXPECT_EQ(t.width(), ancho);
        EXPECT_EQ(t.Label1()->width(), ancho);
        // QRect::right() is the last column inside, x + width - 1. With a width of 400 the last
        // column is 399, and a margin of 2 leaves the button ending at 397; with 620, at 617.
        EXPECT_EQ(t.salida()->geometry().right(), ancho - 1 - 2);
        // The same arithmetic with a gap of 1: cambio ends two columns before the x of salida,
        // leaving one free between them.
        EXPECT_EQ(t.cambio()->geometry().right(), t.salida()->x() - 1 - 1);
    }
}

TEST_F(Barras, CerrarPorElBotonYPorEscSoloActiva) {
    auto v = ventana();
    titulo_ventana t(v.get());
    v->show();
    QTest::mouseClick(t.salida(), Qt::LeftButton);
    EXPECT_FALSE(v->isVisible());

    v->show();
    // The key goes to the window and not to the bar, so this also checks that the bar listens to
    // its window's keys.
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());

    // Inactiva no se puede cerrar desde la barra.
    v->show();
    t.muestra(false);
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_TRUE(v->isVisible());

    // La ventana puede poner su propia acción de cierre; Esc la usa también.
    int propias = 0;
    // The action replaces the normal closing instead of being added to it: after one Esc and one
    // click the count is 2 and the window is still visible.
    t.al_cerrar([&] { ++propias; });
    t.muestra(true);
    QTest::keyClick(v.get(), Qt::Key_Escape);
    QTest::mouseClick(t.salida(), Qt::LeftButton);
    EXPECT_EQ(propias, 2);
    EXPECT_TRUE(v->isVisible());
}

TEST_F(Barras, LaAyudaAbreElManualDeLaVentana) {
    poner_tabla_ayuda();
    auto v = ventana({}, "hoja_Pedido");
    titulo_ventana t(v.get());
    QStringList pedidos;
    QObject::connect(&cp.contexto.puertas, &Puertas::manual,
                     [&](const QString& n, const QString& d) { pedidos << n + "|" + d; });
    v->show();
    // The bar has not been activated since it was created. With swayuda false, muestra(true) would
    // take the help away and there would be nothing to click.
    QTest::mouseClick(t.ayuda(), Qt::LeftButton);
    // The window's name is sent in capitals, while the description is its comment just as it was
    // set.
    EXPECT_EQ(pedidos, QStringList{"HOJA_PEDIDO|Parámetros del sistema"});
}

TEST_F(Barras, ElCambioAnotaLaVentanaLaOcultaYAbreElMenu) {
    struct {
        const char* antes;
        const char* nombre;
        const char* despues;
    } casos[] = {
        {"", "Opciones", "OPCIONES"},
        {"VENTAS", "Opciones", "VENTAS,OPCIONES"},
        // Contención: un nombre dentro de otro más largo ya cuenta como anotado.
        {"PEDIDOS", "pedido", "PEDIDOS"},
    };
    for (const auto& c : casos) {
        cp.g().c_ventanas = c.antes;
        auto v = ventana("cambio", c.nombre);
        titulo_ventana t(v.get());
        QStringList abiertos;
        bool oculta_al_abrir = false;
        auto con =
            QObject::connect(&cp.contexto.puertas, &Puertas::menu_cambio, [&](const QString& n) {
                abiertos << n;
                // Looked at inside the signal, because the order matters: the window must already
                // be hidden when the menu is asked to open.
                oculta_al_abrir = !v->isVisible();
            });
        v->show();
        QTest::mouseClick(t.cambio(), Qt::LeftButton);
        // The connection must be cut on each turn: the lambda holds references to locals of this
        // iteration, and the context that emits the signal outlives them.
        QObject::disconnect(con);
        EXPECT_EQ(cp.g().c_ventanas, c.despues) << c.nombre;
        // The signal carries the name as written, "Opciones"; the capitals are only for the list
        // in c_ventanas.
        EXPECT_EQ(abiertos, QStringList{c.nombre});
        EXPECT_TRUE(oculta_al_abrir);
    }
}

TEST_F(Barras, ArrastrarDejaElPuntoAgarradoBajoElPuntero) {
    for (int variante = 0; variante < 3; ++variante) {
        SCOPED_TRACE(variante);
        auto v = ventana();
        QLabel* asa = nullptr;
        // The same drag is tested on three kinds of bar, each held by its Label1. They are created
        // with new and belong to the window, which deletes them.
        if (variante == 0) {
            auto* b = new titulo_ventana(v.get());
            asa = b->Label1();
        } else if (variante == 1) {
            auto* b = new titulo_ventana_corto(v.get());
            asa = b->Label1();
        } else {
            auto* b = new titulo(v.get());
            asa = b->Label1();
        }
        v->move(100, 100);
        v->show();
        QApplication::processEvents();
        const QPoint agarre(30, 12);  // dentro de la ventana
        const QPoint inicio = v->mapToGlobal(agarre);
        // The first move with the button down records the point held, (30, 12) inside the window,
        // and must not shift anything.
        mover_raton(asa, inicio, Qt::LeftButton);
        EXPECT_EQ(v->pos(), QPoint(100, 100)) << "el primer movimiento solo agarra";
        // The window goes to destination minus grip: (300, 250) gives (270, 238), (90, 60) gives
        // (60, 48) and (95, 61) gives (65, 49). Going back and forth, with a short last step,
        // would reveal an error that builds up from one move to the next.
        for (QPoint destino : {QPoint(300, 250), QPoint(90, 60), QPoint(95, 61)}) {
            mover_raton(asa, destino, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(v->pos(), destino - agarre);
            EXPECT_EQ(v->mapFromGlobal(destino), agarre);
        }
        // Suelto el botón, mover no arrastra.
        const QPoint quieta = v->pos();
        mover_raton(asa, QPoint(500, 500), Qt::NoButton);
        EXPECT_EQ(v->pos(), quieta);
    }
}

TEST_F(Barras, BotonesBlancosBajoElPunteroYSuTonoAlSalir) {
    auto v = ventana("cambio");
    titulo_ventana t(v.get());
    titulo_ventana_corto corto(v.get());
    titulo principal(v.get());
    struct {
        QPushButton* boton;
        QColor normal;
    } casos[] = {
        {t.salida(), azul_titulo()},           {t.cambio(), azul_titulo()},
        {corto.salida(), azul_titulo()},       {principal.Image1(), QColor(160, 160, 160)},
        {principal.Image2(), {160, 160, 160}}, {principal.Image3(), {160, 160, 160}},
        {principal.Image4(), {160, 160, 160}},
    };
    for (const auto& c : casos) {
        // The accessors return QPushButton and this cast is not checked at run time, so whatever
        // is added to the table must really be a boton_barra.
        auto* b = static_cast<boton_barra*>(c.boton);
        EXPECT_EQ(b->fondo(), c.normal) << b->objectName().toStdString();
        entrar(b);
        EXPECT_EQ(b->fondo(), QColor(Qt::white)) << b->objectName().toStdString();
        salir(b);
        EXPECT_EQ(b->fondo(), c.normal) << b->objectName().toStdString();
    }
}

TEST_F(Barras, LaBarraDeFondoEmpiezaActivaYAlternaElDibujo) {
    poner_tabla_ayuda();
    auto v = ventana("cambio");
    titulo_ventana_fondo t(v.get());
    // Unlike titulo_ventana, this bar is active from creation without anybody assigning muestra,
    // so the state for an active window applies at once: with swayuda false there is no help, even
    // though the table exists.
    EXPECT_TRUE(t.muestra());
    EXPECT_FALSE(t.fondo()->isHidden());
    EXPECT_EQ(t.fondo()->geometry(), t.rect()) << "el dibujo cubre la barra";
    EXPECT_EQ(t.Label1()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(vista(t), (Vista{true, true, false, false})) << "swayuda falso: sin ayuda";
    EXPECT_EQ(t.color_fondo(), cemento);

    t.muestra(false);
    // Activity shows in the drawing and the text, not in the colour: the picture goes and the
    // black letters turn white over the same grey.
    EXPECT_TRUE(t.fondo()->isHidden());
    EXPECT_EQ(t.Label1()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(vista(t), (Vista{false, false, false, false}));
    EXPECT_EQ(t.color_fondo(), cemento) << "el fondo de la barra sigue gris";

    v->show();
    v->resize(640, 200);
    EXPECT_EQ(t.fondo()->width(), 640);
}

TEST_F(Barras, LaBarraCortaTituloConUnBlancoYCerrar) {
    auto v = ventana("cambio");
    titulo_ventana_corto t(v.get());
    EXPECT_EQ(t.Label1()->text(), " Opciones del Sistema");
    EXPECT_EQ(t.width(), 400);
    EXPECT_EQ(t.Label1()->width(), 400);
    EXPECT_EQ(t.salida()->geometry().right(), 400 - 1 - 1);
    // The label asks for "cambio" and this bar ignores it: its one button is the closing one.
    EXPECT_EQ(t.findChildren<QPushButton*>().size(), 1) << "sin ayuda ni cambio";
    v->show();
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());
    v->show();
    QTest::mouseClick(t.salida(), Qt::LeftButton);
    EXPECT_FALSE(v->isVisible());
}

TEST_F(Barras, LaBarraPrincipalColocaYManejaLaVentana) {
    auto v = ventana();
    v->resize(800, 600);
    titulo t(v.get());
    // Nobody in this test sets that word; the bar puts it on its own label.
    EXPECT_TRUE(tiene_palabra(etiqueta_de(&t), "ancho"));
    EXPECT_EQ(t.Label1()->width(), 800 - 20);
    EXPECT_EQ(t.Shape1()->geometry(), t.rect());
    // The buttons are placed from the right edge inwards: Image4 ends at 798 in a width of 800,
    // and Image3, Image2 and Image1 follow to its left, each with 2 free columns before the next.
    EXPECT_EQ(t.Image4()->geometry().right(), 800 - 1 - 1);
    EXPECT_EQ(t.Image3()->geometry().right(), t.Image4()->x() - 2 - 1);
    EXPECT_EQ(t.Image2()->geometry().right(), t.Image3()->x() - 2 - 1);
    EXPECT_EQ(t.Image1()->geometry().right(), t.Image2()->x() - 2 - 1);
    EXPECT_EQ(t.Image5()->toolTip(), "Abre la Página Web del Sistema");
    // Kept before widening the window, to check that this button stays put while the others follow
    // the edge.
    const QPoint pagina = t.Image5()->pos();
    v->show();
    v->resize(1000, 600);
    EXPECT_EQ(t.Image4()->geometry().right(), 1000 - 1 - 1);
    EXPECT_EQ(t.Image5()->pos(), pagina) << "la página web no se mueve";

    QTest::mouseClick(t.Image1(), Qt::LeftButton);
    EXPECT_TRUE(v->isMinimized());
    QTest::mouseClick(t.Image3(), Qt::LeftButton);
    EXPECT_TRUE(v->isMaximized());
    // Restoring comes after maximizing so that there is something to undo; on a normal window this
    // check would prove nothing.
    QTest::mouseClick(t.Image2(), Qt::LeftButton);
    EXPECT_FALSE(v->isMaximized() || v->isMinimized());
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible()) << "Image4 es el botón de cancelar";

    int salidas = 0;
    t.al_cerrar([&] { ++salidas; });
    v->show();
    QTest::mouseClick(t.Image4(), Qt::LeftButton);
    EXPECT_EQ(salidas, 1);
    EXPECT_TRUE(v->isVisible());
}

TEST_F(Barras, LaPaginaWebAvisaElErrorOMinimiza) {
    struct {
        int codigo;
        const char* aviso;  // "" si no hay aviso
    } casos[] = {{2, "ERROR No.: 2"}, {32, "ERROR No.: 32"}, {0, "ERROR No.: 0"}, {33, ""}};
    for (const auto& c : casos) {
        auto v = ventana();
        titulo t(v.get());
        v->show();
        QStringList direcciones;
        // The test plays the part of whoever opens the page. The code is returned through the
        // pointer, so it must be written before the signal returns to the bar.
        auto con = QObject::connect(&cp.contexto.puertas, &Puertas::pagina_web,
                                    [&](const QString& d, int* codigo) {
                                        direcciones << d;
                                        *codigo = c.codigo;
                                    });
        QString aviso, titulo_aviso;
        // The watcher is armed only if a notice is expected, and before the click, which does not
        // return until the box is accepted.
        if (*c.aviso)
            pruebas::con_la_proxima_modal([&](QWidget* m) {
                auto* caja = qobject_cast<QMessageBox*>(m);
                ASSERT_NE(caja, nullptr);
                aviso = caja->text();
                titulo_aviso = caja->windowTitle();
                caja->accept();
            });
        QTest::mouseClick(t.Image5(), Qt::LeftButton);
        QObject::disconnect(con);
        EXPECT_EQ(direcciones, QStringList{"https://www.ejemplo.com"});
        EXPECT_EQ(aviso, c.aviso);
        if (*c.aviso) {
            EXPECT_EQ(titulo_aviso, "Aviso del Sistema");
        }
        // The first character of `aviso` is zero when it is "", so this requires minimizing
        // exactly in the case without a notice.
        EXPECT_EQ(v->isMinimized(), !*c.aviso) << c.codigo;
    }
}

TEST_F(Barras, LaVentanaLlevaSuBarraYLaQueSigueElFocoSeActivaConElla) {
    auto v = ventana();
    auto* t = new titulo_ventana(v.get());
    EXPECT_EQ(v->barra_titulo(), t);
    // This call is what ties muestra to the window's activation; building the bar is not enough,
    // as the bar at the end shows.
    seguir_foco(t);
    auto otra = ventana();
    v->show();
    otra->show();
    QApplication::setActiveWindow(v.get());
    EXPECT_TRUE(t->muestra());
    QApplication::setActiveWindow(otra.get());
    EXPECT_FALSE(t->muestra());
    EXPECT_EQ(t->color_fondo(), cemento);
    // Sin seguir el foco, la barra conserva el estado de la inicialización.
    auto* quieta = new titulo_ventana(otra.get());
    QApplication::setActiveWindow(v.get());
    QApplication::setActiveWindow(otra.get());
    // Its window has just been activated. An assignment of true would have changed the flag and
    // one of false would have hidden the closing button, so the two checks together show that
    // muestra was not assigned.
    EXPECT_FALSE(quieta->muestra());
    EXPECT_FALSE(quieta->salida()->isHidden());
}
