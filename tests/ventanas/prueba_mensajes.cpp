// Las ventanas de aviso y de opción: la elección entre mensaje02 y mensaje_amplio, las dos
// formas (con título y sin él), la animación de entrada y su repetición, el cierre
// automático, la ventana de opción con su espera y su acción, y la interfaz del núcleo.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMessageBox>
#include <set>

#include "contexto_prueba.h"
#include "tablas/tabla.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/capturas/puntero.h"
#include "ventanas/controles/boton_audio.h"
#include "ventanas/controles/boton_continuar.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/interfaz_ventanas.h"
#include "ventanas/mensajes/mensaje02.h"
#include "ventanas/mensajes/mensaje_amplio.h"
#include "ventanas/mensajes/mensajes.h"
#include "ventanas/mensajes/opcion.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

struct Mensajes : ::testing::Test {
    // cp is declared below the constructor but is built before its body runs, so f_colores already
    // has a live context to work on. The colours are ready before a test creates its first window.
    Mensajes() { nucleo::f_colores(cp.g()); }
    pruebas::ContextoPrueba cp;
};

// Dispara el temporizador como lo haría el bucle de eventos.
void disparar(QTimer* t) {
    // Invoking the signal by name runs the connected slots before returning, with no event loop
    // involved. It also bypasses QTimer's own event handling, so a single-shot timer is not
    // stopped by it: when a test finds the timer inactive afterwards, a slot stopped it.
    ASSERT_TRUE(QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection));
}

// The count is in UTF-16 units. An 'é' takes one of them but two bytes in UTF-8, so de_largo(150)
// would measure 300 if a limit were applied to bytes, and the 150/151 boundary test would notice.
QString de_largo(int n) {
    return QString(n, QChar(u'é'));
}

// Builds either window behind the common base so that one test body can check both. With segundos
// at 0 the window has no automatic close and starts its repeat timer instead.
std::unique_ptr<mensaje_base> crear(bool amplia, const QString& cadena, double segundos = 0) {
    if (amplia) return std::make_unique<mensaje_amplio>(cadena, segundos);
    return std::make_unique<mensaje02>(cadena, segundos);
}

// The two classes return different widget types from texto(), hence the casts. Whatever is not a
// mensaje02 is taken for a mensaje_amplio without a check, so another derived class needs its own
// branch before this last line.
int arriba_del_texto(mensaje_base& v) {
    if (auto* m = dynamic_cast<mensaje02*>(&v)) return m->texto()->y();
    return static_cast<mensaje_amplio&>(v).texto()->y();
}

}  // namespace

TEST_F(Mensajes, FMmmEligeLaAmpliaSoloPorUnMensajeDeMasDe150) {
    struct Caso {
        QString texto;
        const char* ventana;
    };
    // The limit applies to the text inside the MENSAJE tag: 150 characters stay in mensaje02 and
    // 151 move to mensaje_amplio. Plain text without tags stays in mensaje02 even at 300.
    const Caso casos[] = {
        {"<MENSAJE " + de_largo(150) + "><TITULO Resultado>", "mensaje02"},
        {"<MENSAJE " + de_largo(151) + "><TITULO Resultado>", "mensaje_amplio"},
        {de_largo(300), "mensaje02"},
    };
    for (const auto& c : casos) {
        QString abierta;
        // The callback is armed first because f_mmm blocks until its window closes. The callback
        // runs during that wait and has to close the window for f_mmm to return.
        pruebas::con_la_proxima_modal([&](QWidget* m) {
            abierta = m->objectName();
            static_cast<Ventana*>(m)->cerrar();
        });
        EXPECT_TRUE(f_mmm(c.texto));
        EXPECT_EQ(abierta, c.ventana) << c.texto.size();
    }
}

TEST_F(Mensajes, ConSegundosSeCierraSolaYNoRepite) {
    // The starting values are the opposite of the expected ones, so the test fails if the callback
    // never runs. The results are copied out to these locals because they are checked after f_mmm
    // has returned.
    bool activo = false, repite = true, visible_tras = true;
    int intervalo = 0;
    pruebas::con_la_proxima_modal([&](QWidget* m) {
        auto* v = qobject_cast<mensaje02*>(m);
        ASSERT_NE(v, nullptr);
        intervalo = v->salida()->interval();
        activo = v->salida()->isActive();
        repite = v->repite()->isActive();
        // Firing the timer by hand avoids waiting the 500 ms that 0.5 seconds becomes, and shows
        // that the timeout alone closes the window.
        disparar(v->salida());
        visible_tras = v->isVisible();
    });
    EXPECT_TRUE(f_mmm("Datos guardados", 0.5));
    EXPECT_EQ(intervalo, 500);
    EXPECT_TRUE(activo);
    EXPECT_FALSE(repite);
    EXPECT_FALSE(visible_tras);
}

TEST_F(Mensajes, SinSegundosRepiteLaEntradaDesdeAbajo) {
    for (bool amplia : {false, true}) {
        auto v = crear(amplia, "Verifique la información");
        EXPECT_FALSE(v->salida()->isActive());
        EXPECT_TRUE(v->repite()->isActive());
        EXPECT_EQ(v->repite()->interval(), amplia ? 30000 : 20000);
        // Construction starts the repeat timer but not the entrance, which waits for the window to
        // be activated or for the first repeat.
        EXPECT_FALSE(v->entrada()->isActive());
        disparar(v->repite());
        // A repeat starts from the height of the whole window and moves every 20 ms, whereas the
        // first entrance of mensaje02 starts from the height of the area and moves every 10 ms.
        EXPECT_EQ(arriba_del_texto(*v), v->height()) << "el texto baja al borde de la ventana";
        EXPECT_TRUE(v->entrada()->isActive());
        EXPECT_EQ(v->entrada()->interval(), 20);
    }
}

TEST_F(Mensajes, FormaSinTituloYConTitulo) {
    for (bool amplia : {false, true}) {
        auto v = crear(amplia, "Verifique la información");
        // The title decides the form. Without one, the bar reads "Aviso" and keeps its exit button
        // while the continue button is hidden; with one, the two buttons swap roles and the area
        // is shorter, 170 instead of 300 in mensaje02.
        EXPECT_FALSE(v->conboton());
        EXPECT_EQ(v->barra()->Label1()->text(), "Aviso");
        EXPECT_EQ(v->elcolor(), QColor(0, 0, 255));
        EXPECT_EQ(v->barra()->Label1()->palette().color(QPalette::Window), QColor(0, 0, 255));
        // These windows are never shown, so isVisible() would be false for all their children.
        // isVisibleTo() tells whether the child would appear once its window did.
        EXPECT_FALSE(v->continuar()->isVisibleTo(v.get()));
        EXPECT_TRUE(v->barra()->salida()->isVisibleTo(v.get()));
        EXPECT_EQ(v->area()->height(), amplia ? 355 : 300);
        EXPECT_EQ(v->elalto(), v->area()->height());

        auto t = crear(amplia, "<MENSAJE Listo><TITULO Información>");
        EXPECT_TRUE(t->conboton());
        EXPECT_EQ(t->barra()->Label1()->text(), "Información");
        EXPECT_EQ(t->elcolor(), QColor(0x00, 0x54, 0x8F));
        EXPECT_TRUE(t->continuar()->isVisibleTo(t.get()));
        EXPECT_FALSE(t->barra()->salida()->isVisibleTo(t.get()));
        EXPECT_EQ(t->area()->height(), amplia ? 300 : 170);
    }
    // Con título se cierra por el botón de continuar, y f_mmm responde true.
    bool cerrada = false;
    pruebas::con_la_proxima_modal([&](QWidget* m) {
        auto* v = qobject_cast<mensaje02*>(m);
        ASSERT_NE(v, nullptr);
        QTest::mouseClick(v->continuar()->boton(), Qt::LeftButton);
        cerrada = !v->isVisible();
        // If the click did not close the window, it is closed here so that f_mmm returns and the
        // test fails on cerrada instead of waiting.
        if (!cerrada) v->cerrar();
    });
    EXPECT_TRUE(f_mmm("<MENSAJE Listo><TITULO Información>"));
    EXPECT_TRUE(cerrada);
}

TEST_F(Mensajes, LaEntradaDeMensaje02SubeAPasoFijoYSeAjustaAlCentro) {
    mensaje02 v("Pedido Generado Exitosamente\rRegistros Creados: 12");
    QLabel* l = v.texto();
    EXPECT_EQ(l->text(), "Pedido Generado Exitosamente\nRegistros Creados: 12");
    EXPECT_EQ(l->x(), 10);
    EXPECT_EQ(l->width(), v.area()->width() - 20);
    EXPECT_EQ(l->y(), v.area()->height()) << "empieza bajo el área";

    // The window is not shown, so the signal is emitted by hand to start the entrance as gaining
    // the focus would.
    emit v.activada();
    EXPECT_TRUE(v.barra()->muestra());
    ASSERT_TRUE(v.entrada()->isActive());
    EXPECT_EQ(v.entrada()->interval(), 10);
    // The step is a sixth of the target height, in whole pixels. With an area of 300 and a label
    // 50 high, the target is 125 and the step 20: the label goes to 280, then 260, and must end on
    // exactly 125 although steps of 20 from 300 never land there.
    const int meta = (v.area()->height() - l->height()) / 2;
    std::vector<int> posiciones;
    // The cap of 100 ticks ends the loop if the entrance never stops its timer.
    while (v.entrada()->isActive() && posiciones.size() < 100) {
        disparar(v.entrada());
        posiciones.push_back(l->y());
    }
    ASSERT_GE(posiciones.size(), 3u);
    EXPECT_EQ(l->y(), meta);
    EXPECT_EQ(v.area()->height() - posiciones[0], meta / 6);
    EXPECT_EQ(posiciones[0] - posiciones[1], meta / 6) << "paso fijo, no decreciente";

    emit v.desactivada();
    EXPECT_FALSE(v.barra()->muestra());
}

TEST_F(Mensajes, LaEntradaAmpliaSeParaCercaDe25SinAjustarse) {
    mensaje_amplio v("Texto largo");
    emit v.activada();
    int ticks = 0;
    // At most 199 ticks are fired, and the check after the loop tells a finished entrance from one
    // that ran into the cap. The final position is accepted anywhere from 21 to 25 because this
    // window does not settle on an exact target.
    while (v.entrada()->isActive() && ++ticks < 200)
        disparar(v.entrada());
    EXPECT_FALSE(v.entrada()->isActive());
    EXPECT_LE(v.texto()->y(), 25);
    EXPECT_GE(v.texto()->y(), 21);
    // La caja sigue 10 píxeles más baja que el área cuando esta cambia.
    EXPECT_EQ(v.texto()->height(), v.area()->height() - 10);
    // Qt holds back the resize events of a hidden widget until it is shown, so the window must be
    // visible before the area changes size. The box then goes to 200 - 10 = 190.
    v.show();
    v.area()->resize(v.area()->width(), 200);
    EXPECT_EQ(v.texto()->height(), 190);
}

TEST_F(Mensajes, TamanoDeLetraAlineacionYAudio) {
    struct Caso {
        const char* cadena;
        int puntos;
    };
    // A size of zero, a word instead of a number and a missing tag all fall back to 12 points, in
    // both windows.
    const Caso casos[] = {{"<MENSAJE Hola><TAMA_LETRA 16>", 16},
                          {"<MENSAJE Hola><TAMA_LETRA 0>", 12},
                          {"<MENSAJE Hola><TAMA_LETRA grande>", 12},
                          {"Hola", 12}};
    for (const auto& c : casos) {
        mensaje02 v(c.cadena);
        EXPECT_EQ(v.texto()->font().pointSize(), c.puntos) << c.cadena;
        mensaje_amplio a(c.cadena);
        EXPECT_EQ(a.texto()->font().pointSize(), c.puntos) << c.cadena;
    }
    auto alineacion = [](const mensaje_amplio& a) {
        return a.texto()->document()->defaultTextOption().alignment();
    };
    EXPECT_EQ(alineacion(mensaje_amplio("<MENSAJE Hola><IZQUIERDA>")), Qt::AlignLeft);
    EXPECT_EQ(alineacion(mensaje_amplio("<MENSAJE Hola>")), Qt::AlignHCenter);

    // When the AUDIO tag is repeated, the first one counts.
    mensaje02 con("<MENSAJE Escuche><AUDIO explicacion.mp3><AUDIO otra.mp3>");
    EXPECT_TRUE(con.audio()->isVisibleTo(&con));
    EXPECT_EQ(comentario_de(con.audio()), "explicacion.mp3");
    mensaje02 sin("<MENSAJE Hola>");
    EXPECT_FALSE(sin.audio()->isVisibleTo(&sin));
}

namespace {

// La ventana de opción con una tabla de verdad abierta bajo "clientes".
struct Opciones : Mensajes {
    Opciones() {
        auto t = tablas::Tabla::crear(cp.base.carpeta / "clientes.dbf", {{"codcli", 'C', 5}});
        for (const char* c : {"C01", "C02", "C03"})
            t->agregar({{0, c}});
        // The creating handle is released before the session opens the same file, so from here on
        // the tests work through the "clientes" area. Its three records are numbered from 1.
        t.reset();
        cp.base.sesion->areas.abrir(cp.base.carpeta / "clientes.dbf", "clientes");
    }
    // BORRAR marks records without removing them, so total_registros() still counts them and the
    // loop can find them by number. It reads the same area the action works on.
    std::set<uint32_t> borrados() {
        std::set<uint32_t> r;
        auto& t = cp.base.sesion->areas.tabla("clientes");
        for (uint32_t n = 1; n <= t.total_registros(); ++n)
            if (t.leer(n).borrado()) r.insert(n);
        return r;
    }
};

}  // namespace

TEST_F(Opciones, ElBotonAparece100msDespuesDeTomarElFoco) {
    opcion o("¿Desea eliminar el registro?", "", "Si, Eliminar");
    EXPECT_EQ(o.barra()->Label1()->text(), "<ESC>=Cancela, indique si...");
    EXPECT_EQ(o.boton_si()->text(), "Si, Eliminar");
    EXPECT_EQ(o.pregunta()->x(), 12);
    EXPECT_EQ(o.pregunta()->width(), o.marco()->width() - 24);
    EXPECT_FALSE(o.boton_si()->isVisibleTo(&o));

    // Until this timer fires the button stays hidden and confirmar() leaves the answer at false,
    // so a key pressed too early confirms nothing.
    emit o.activada();
    EXPECT_TRUE(o.entrada()->isActive());
    EXPECT_EQ(o.entrada()->interval(), 100);
    o.confirmar();  // antes de tiempo no cuenta
    EXPECT_FALSE(o.retorno().toBool());

    disparar(o.entrada());
    EXPECT_FALSE(o.entrada()->isActive());
    EXPECT_TRUE(o.boton_si()->isVisibleTo(&o));
    EXPECT_EQ(o.pregunta()->y(), (o.marco()->height() - o.pregunta()->height()) / 2);
}

TEST_F(Opciones, EscNoConfirmaNiHaceLaAccion) {
    struct Caso {
        const char* accion;
        QVariant esperado;
    };
    // The type of the answer depends on the action: a bool when there is none, an int when there
    // is one. QVariant treats false and 0 as equal, so typeId() is compared as well.
    const Caso casos[] = {{"", QVariant(false)}, {"BORRAR clientes REGISTRO 1", QVariant(0)}};
    for (const auto& c : casos) {
        pruebas::con_la_proxima_modal([&](QWidget* m) {
            QTest::keyClick(m, Qt::Key_Escape);
            if (m->isVisible()) {
                ADD_FAILURE() << "Esc no cerró la ventana";
                static_cast<Ventana*>(m)->cerrar();
            }
        });
        QVariant r = f_ooo("¿Eliminar?", c.accion, "Si, Eliminar");
        EXPECT_EQ(r, c.esperado) << c.accion;
        EXPECT_EQ(r.typeId(), c.esperado.typeId()) << c.accion;
    }
    EXPECT_TRUE(borrados().empty());
}

TEST_F(Opciones, ConfirmarHaceLaAccionEntera) {
    struct Caso {
        const char* accion;
        QVariant esperado;
        std::set<uint32_t> borrados;
    };
    const Caso casos[] = {
        {"", QVariant(true), {}},
        {"BORRAR clientes REGISTRO 2 >> BORRAR clientes REGISTRO 3", QVariant(1), {2, 3}},
    };
    for (const auto& c : casos) {
        pruebas::con_la_proxima_modal([](QWidget* m) {
            auto* o = qobject_cast<opcion*>(m);
            ASSERT_NE(o, nullptr);
            disparar(o->entrada());
            QTest::mouseClick(o->boton_si(), Qt::LeftButton);
        });
        QVariant r = f_ooo("¿Eliminar?", c.accion, "Si, Eliminar");
        EXPECT_EQ(r, c.esperado) << c.accion;
        EXPECT_EQ(r.typeId(), c.esperado.typeId()) << c.accion;
        EXPECT_EQ(borrados(), c.borrados) << c.accion;
    }
}

TEST_F(Opciones, UnPasoQueFallaDejaElAnteriorHechoYAvisa) {
    QString titulo, texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    pruebas::con_la_proxima_modal([&](QWidget* m) {
        auto* o = qobject_cast<opcion*>(m);
        ASSERT_NE(o, nullptr);
        disparar(o->entrada());
        // This second callback is armed inside the first, just before the click, because the
        // action runs during the click and its warning opens while the option window is still up.
        pruebas::con_la_proxima_modal([&](QWidget* aviso) {
            auto* caja = qobject_cast<QMessageBox*>(aviso);
            ASSERT_NE(caja, nullptr);
            titulo = caja->windowTitle();
            texto = caja->text();
            icono = caja->icon();
            caja->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(o->boton_si(), Qt::LeftButton);
    });
    QVariant r = f_ooo("¿Eliminar?", "BORRAR clientes REGISTRO 1 >> BORRAR clientes REGISTRO 7",
                       "Si, Eliminar");
    // Record 7 does not exist among three, so the second step fails and the answer is 0. Record 1
    // stays deleted all the same: the steps are not undone, and a 0 does not mean that nothing
    // changed.
    EXPECT_EQ(r, QVariant(0));
    EXPECT_EQ(borrados(), std::set<uint32_t>{1});
    EXPECT_EQ(titulo, "Aviso del Sistema");
    EXPECT_EQ(texto, "Error en el comando indicado...");
    EXPECT_EQ(icono, QMessageBox::Warning);
}

TEST_F(Opciones, ElBotonBajoElPunteroEsBlancoSobreNegro) {
    opcion o("¿Eliminar?", "", "Si");
    // Calling the tick directly reveals the button without activating the window or waiting for
    // the timer.
    o.tick_entrada();
    o.show();
    // The sample is taken near the top left corner, away from the centred caption, so it reads the
    // background and not a letter.
    auto centro_fondo = [&] { return o.boton_si()->grab().toImage().pixelColor(4, 4); };
    entra_puntero(o.boton_si());
    EXPECT_EQ(centro_fondo(), QColor(Qt::black));
    sale_puntero(o.boton_si());
    EXPECT_NE(centro_fondo(), QColor(Qt::black));
}

TEST_F(Mensajes, LaInterfazDelNucleoAvisaYPregunta) {
    InterfazVentanas i;
    struct Visto {
        QString clase, titulo, texto;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        bool conboton = false;
    } visto;
    auto mirar = [&](QMessageBox::StandardButton pulsar) {
        // pulsar is captured by value because mirar returns before the callback runs; visto
        // outlives both and can go by reference. Each call serves a single window, so mirar is
        // repeated before every notice, and the reset drops what the previous one left.
        pruebas::con_la_proxima_modal([&visto, pulsar](QWidget* m) {
            visto = {};
            visto.clase = m->metaObject()->className();
            if (auto* caja = qobject_cast<QMessageBox*>(m)) {
                visto.titulo = caja->windowTitle();
                visto.texto = caja->text();
                visto.icono = caja->icon();
                caja->button(pulsar)->click();
            } else if (auto* v = qobject_cast<mensaje02*>(m)) {
                visto.titulo = v->barra()->Label1()->text();
                visto.texto = v->texto()->text();
                visto.conboton = v->conboton();
                v->cerrar();
            }
        });
    };
    mirar(QMessageBox::Ok);
    // The title chooses the window: "Aviso del Sistema" gives a QMessageBox with a warning icon,
    // "Información" a mensaje02 with its title, and "Aviso" a mensaje02 in the form without one.
    i.aviso("Aviso del Sistema", "No se encontró el archivo");
    EXPECT_EQ(visto.clase, "QMessageBox");
    EXPECT_EQ(visto.titulo, "Aviso del Sistema");
    EXPECT_EQ(visto.texto, "No se encontró el archivo");
    EXPECT_EQ(visto.icono, QMessageBox::Warning);

    // Con su causa, en el mismo cuadro, debajo.
    mirar(QMessageBox::Ok);
    i.aviso_con_causa("Aviso del Sistema", "Tengo problemas con el archivo origen...",
                      "El archivo «h.xlsx» no es un libro de hojas.");
    EXPECT_EQ(visto.clase, "QMessageBox");
    EXPECT_EQ(visto.texto,
              "Tengo problemas con el archivo origen...\n\n"
              "El archivo «h.xlsx» no es un libro de hojas.");

    mirar(QMessageBox::Ok);
    i.aviso("Información", "Hoja leída");
    EXPECT_EQ(visto.clase, "veldra::ventanas::mensaje02");
    EXPECT_EQ(visto.titulo, "Información");
    EXPECT_EQ(visto.texto, "Hoja leída");
    EXPECT_TRUE(visto.conboton);

    // "Aviso": el texto llano de f_mmm, en la forma sin título.
    mirar(QMessageBox::Ok);
    i.aviso("Aviso", "No existe información...");
    EXPECT_EQ(visto.clase, "veldra::ventanas::mensaje02");
    EXPECT_EQ(visto.titulo, "Aviso");
    EXPECT_FALSE(visto.conboton);

    // Un '>' no corta el texto: el aviso no pasa por una cadena de etiquetas.
    mirar(QMessageBox::Ok);
    i.aviso("Información", "Use precio > 0");
    EXPECT_EQ(visto.clase, "veldra::ventanas::mensaje02");
    EXPECT_EQ(visto.texto, "Use precio > 0");

    for (auto [pulsar, esperado] : {std::pair{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
        mirar(pulsar);
        EXPECT_EQ(i.pregunta("Confirmar", "¿Reemplazar la hoja?"), esperado);
        EXPECT_EQ(visto.titulo, "Confirmar");
        EXPECT_EQ(visto.texto, "¿Reemplazar la hoja?");
    }
}
