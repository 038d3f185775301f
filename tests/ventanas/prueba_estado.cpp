// Los controles de estado: el reloj, la barra de porcentaje y la de tiempo, la barra de
// estado del menú, el letrero de proceso, la franja de versión, el fondo y los mosaicos.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include "carpeta_temporal.h"
#include "contexto_prueba.h"
#include "nucleo/sesion/globales.h"
#include "tablas/tabla.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/base/ventana.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/controles/backtime.h"
#include "ventanas/controles/barra.h"
#include "ventanas/controles/borrar_dato.h"
#include "ventanas/controles/buscar_dato.h"
#include "ventanas/controles/disposicion.h"
#include "ventanas/controles/en_proceso.h"
#include "ventanas/controles/fechahora.h"
#include "ventanas/controles/fondo.h"
#include "ventanas/controles/progreso.h"
#include "ventanas/controles/solohora.h"
#include "ventanas/controles/version.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

// The digits are drawn as pictures, so their value is read from the tag kept on the widget.
// Positions count from 1, tens of hours first: noon gives "120000".
QString digitos(const reloj_base& r) {
    QString s;
    for (int i = 1; i <= 6; ++i)
        s += etiqueta_de(r.h(i));
    return s;
}

// The milliseconds matter here: the clock looks again after half a second, so 0 and 500 of the
// same second can give different results.
QDateTime a_las(QDate d, int h, int m, int s, int ms = 0) {
    return QDateTime(d, QTime(h, m, s, ms));
}

// A Tuesday. The expected weekday names depend on it: one day later is Wednesday the 23rd and
// three days later Friday the 25th.
const QDate hoy(2026, 12, 22);

// El fondo de la barra y el color de su texto, tal como quedan pintados.
std::pair<QColor, QColor> colores(barra* b) {
    // Returns background first and text colour second. The background is sampled from one rendered
    // pixel near the corner, while the text colour comes from the label's palette, which has to be
    // polished first so that a pending style is already applied when it is read.
    const QImage i = b->grab().toImage();
    b->Label1()->ensurePolished();
    return {i.pixelColor(2, 2), b->Label1()->palette().color(QPalette::WindowText)};
}

}  // namespace

// At 12:00:00 the two texts disagree on purpose: horario already says pm while the ampm mark still
// says am. The mark catches up at the following half-second tick.
TEST(Reloj, AlMediodiaLaMarcaCambiaMedioSegundoDespues) {
    pruebas::ContextoPrueba cp;
    cp.hora = a_las(hoy, 12, 0, 0);
    solohora r;
    EXPECT_EQ(digitos(r), "120000");
    EXPECT_EQ(r.ampm()->text(), " am ");
    EXPECT_EQ(r.horario()->text(), "120000 pm");
    EXPECT_EQ(r.Timer1()->interval(), 500);
    EXPECT_TRUE(r.Timer1()->isActive());

    // A pixmap's cache key changes when another image is loaded, even an identical one. Keeping
    // the key from before the ticks lets the last check tell an untouched digit from a reloaded
    // one.
    const qint64 decena_hora = r.h(1)->pixmap().cacheKey();
    // Time is moved by hand in the context and the tick is fired directly, so nothing waits for
    // the real timer. The hour must move before the tick, because the tick reads it.
    cp.hora = cp.hora.addMSecs(500);
    QMetaObject::invokeMethod(r.Timer1(), "timeout");
    EXPECT_EQ(r.ampm()->text(), " pm ");
    cp.hora = cp.hora.addMSecs(500);
    r.actualizar();
    EXPECT_EQ(digitos(r), "120001");
    EXPECT_EQ(r.h(6)->pixmap().toImage(), imagen("nro-1a", r.h(6)->size()).toImage());
    EXPECT_EQ(r.h(1)->pixmap().cacheKey(), decena_hora) << "un dígito igual no se recarga";
}

// Follows the clock over midnight: the twelve-hour digits go from 115959 to 120000, the mark from
// pm to am, and both date texts advance one day.
TEST(Reloj, LaMedianocheCorrigeLaFecha) {
    pruebas::ContextoPrueba cp;
    cp.hora = a_las(hoy, 23, 50, 0);
    fechahora r;
    EXPECT_EQ(etiqueta_de(&r), "arriba-derecha");
    EXPECT_EQ(r.lafecha()->text(), "martes, 22 de diciembre de 2026");
    EXPECT_EQ(r.fechahoy()->text(), "22/12/2026");
    EXPECT_FALSE(r.fechahoy()->isEnabled());

    // The last half second of the day must still show pm, which fixes the state that the next step
    // has to change.
    cp.hora = a_las(hoy, 23, 59, 59, 500);
    r.actualizar();
    EXPECT_EQ(digitos(r), "115959");
    EXPECT_EQ(r.ampm()->text(), " pm ");

    // Just 200 ms into the new day, hour 0 is shown as 12. The date changes in this same update,
    // without waiting for a later tick.
    cp.hora = a_las(hoy.addDays(1), 0, 0, 0, 200);
    r.actualizar();
    EXPECT_EQ(digitos(r), "120000");
    EXPECT_EQ(r.ampm()->text(), " am ");
    EXPECT_EQ(r.lafecha()->text(), "miercoles, 23 de diciembre de 2026");
    EXPECT_EQ(r.fechahoy()->text(), "23/12/2026");
}

// The date is refreshed on the quarter hour and not at an ordinary tick. At 10:00:02 three days
// later the old date stays; at 10:15:00.300 it jumps straight from the 22nd to the 25th. A change
// to that rule shows up here first.
TEST(Reloj, FueraDelCuartoDeHoraLaFechaNoSeTocaAunqueCambieElDia) {
    pruebas::ContextoPrueba cp;
    cp.hora = a_las(hoy, 10, 0, 1);
    solohora r;
    cp.hora = a_las(hoy.addDays(3), 10, 0, 2);
    r.actualizar();
    EXPECT_EQ(r.lafecha()->text(), "martes, 22 de diciembre de 2026");
    cp.hora = a_las(hoy.addDays(3), 10, 15, 0, 300);
    r.actualizar();
    EXPECT_EQ(r.lafecha()->text(), "viernes, 25 de diciembre de 2026");
}

TEST(Progreso, TextoBarraYBola) {
    // The cases cover both limits and a fraction. Values below 0 or above 100 are clamped: -5
    // reads 0.00% and 250 reads 100.00%.
    struct Caso {
        double v;
        const char* texto;
        int ancho;  // la parte llena mide como mucho 300 - 4
        bool bola;
    };
    pruebas::ContextoPrueba cp;
    for (const Caso& c : {Caso{-5, "0.00%", 0, true}, Caso{45.5, "45.50%", 134, true},
                          Caso{250, "100.00%", 296, false}, Caso{100, "100.00%", 296, false}}) {
        progreso p;
        p.valor(c.v);
        EXPECT_EQ(p.Label1()->text(), c.texto) << c.v;
        // The full width is 296, and the fraction is cut, not rounded: 45.5% of 296 is 134.68 and
        // gives 134.
        EXPECT_EQ(p.parte_llena()->width(), c.ancho) << c.v;
        EXPECT_EQ(p.parte_llena()->geometry().topLeft(), QPoint(2, 2));
        EXPECT_EQ(p.parte_llena()->height(), 20);
        // The ball is hidden once the bar is complete; at 0 it is still there.
        EXPECT_EQ(!p.bola()->isHidden(), c.bola) << c.v;
    }
}

// The ball's position comes from elapsed context time, not from the percentage: the value stays at
// 50 while the ball moves.
TEST(Progreso, LaBolaCorreConLaHoraDelContextoYSeQuedaAlMostrarse) {
    pruebas::ContextoPrueba cp;
    progreso p;
    EXPECT_EQ(p.Label1()->text(), "");
    EXPECT_EQ(p.bola()->geometry(), QRect(-40, 0, 40, 20)) << "espera fuera de la vista";
    p.valor(50);  // 148 de ancho: el reloj de la bola arranca
    EXPECT_EQ(p.bola()->x(), -40);
    // 200 ms take the ball 14 pixels to the right, from -40 to -26. It moves when valor is called
    // again, since that is where the hour is read.
    cp.hora = cp.hora.addMSecs(200);
    p.valor(50);
    EXPECT_EQ(p.bola()->x(), -40 + 14);
    // Showing the widget must leave the ball where it was, not send it back to its starting place.
    p.show();
    EXPECT_EQ(p.bola()->x(), -40 + 14);
    // A value of 0 also clears the start time, so a later run would begin measuring afresh.
    p.valor(0);
    EXPECT_EQ(p.tinicio(), 0);
}

// This bar empties as the percentage grows, the opposite of progreso, and it takes its width from
// its host.
TEST(Backtime, LlenoEnCeroVacioEnCienYSigueAlAnfitrion) {
    pruebas::ContextoPrueba cp;
    QWidget host;
    host.resize(400, 50);
    backtime b(&host);
    EXPECT_EQ(b.width(), 400);
    EXPECT_EQ(b.Image1()->width(), 400) << "al iniciar, el dibujo llena la barra";
    // The remaining part is cut to whole pixels: at 0.2, 99.8% of 400 is 399.2 and gives 399. That
    // case goes last because the resize below builds on it.
    for (auto [e, ancho] : {std::pair{0.0, 400}, {100.0, 0}, {50.0, 200}, {0.2, 399}}) {
        b.eltiempo(e);
        EXPECT_EQ(b.Image1()->width(), ancho) << e;
    }
    host.show();
    // The bar keeps its last percentage and applies it to the new width: 99.8% of 600 is 598.8,
    // hence 598.
    host.resize(600, 50);
    EXPECT_EQ(b.Image1()->width(), 598);
}

TEST(Barra, PasarPorEncimaSinQuedarseNoAbreElContacto) {
    pruebas::ContextoPrueba cp;
    // Runs before the bar is built because this test compares colours; the next bar test compares
    // none and goes without it.
    nucleo::f_colores(cp.g());
    cp.g().mi_actualizado = "22.Feb.2024 - 03:49 a.m.";
    QWidget host;
    host.resize(500, 300);
    auto* b = new barra(&host);
    // Places the bar against the bottom edge: a height of 20 in a host of 300 puts its top at 280.
    disponer_hijos(&host, 0);
    EXPECT_EQ(b->geometry(), QRect(0, 280, 500, 20));
    QSignalSpy contacto(&cp.contexto.puertas, &Puertas::contacto);
    host.show();
    // The pointer is first put outside the bar, so that the later move into it is a real entry
    // whatever the pointer's position was before.
    QTest::mouseMove(&host, QPoint(250, 100));
    EXPECT_EQ(b->Label1()->text(), "Diseñado por: Talvoria");
    EXPECT_EQ(colores(b), (std::pair{QColor(Qt::black), QColor(Qt::white)}));

    // Entering changes text and colours at once, but contact has to wait for the five seconds of
    // Timer1.
    QTest::mouseMove(b, QPoint(250, 10));
    EXPECT_TRUE(b->encima());
    EXPECT_EQ(b->Label1()->text(), "Contactanos - Actualización: 22.Feb.2024 - 03:49 a.m.");
    EXPECT_EQ(colores(b), (std::pair{QColor(128, 255, 255), QColor(Qt::black)}));
    EXPECT_TRUE(b->Timer1()->isActive());
    EXPECT_EQ(b->Timer1()->interval(), 5000);

    // Leaving stops the wait and restores the resting look. Without the stop, the timer would open
    // contact with the pointer already gone.
    QTest::mouseMove(&host, QPoint(250, 100));
    EXPECT_FALSE(b->encima());
    EXPECT_EQ(b->Label1()->text(), "Diseñado por: Talvoria");
    EXPECT_FALSE(b->Timer1()->isActive());
    EXPECT_EQ(colores(b), (std::pair{QColor(Qt::black), QColor(Qt::white)}));
    EXPECT_EQ(contacto.count(), 0);
}

TEST(Barra, CincoSegundosEncimaOUnClicAbrenElContacto) {
    pruebas::ContextoPrueba cp;
    QWidget host;
    host.resize(500, 300);
    auto* b = new barra(&host);
    disponer_hijos(&host, 0);
    QSignalSpy contacto(&cp.contexto.puertas, &Puertas::contacto);
    host.show();
    QTest::mouseMove(b, QPoint(100, 10));
    ASSERT_TRUE(b->Timer1()->isActive());
    // Stands in for the five seconds by firing the timeout directly.
    QMetaObject::invokeMethod(b->Timer1(), "timeout");
    EXPECT_EQ(contacto.count(), 1);
    EXPECT_FALSE(b->Timer1()->isActive()) << "se para sola";

    // El clic en la etiqueta es un clic en la barra; y tras él la espera ya no abre otro.
    QTest::mouseMove(&host, QPoint(250, 100));
    // Going out and back in starts a fresh wait, so the click below arrives with the timer running
    // and has something to cancel.
    QTest::mouseMove(b, QPoint(100, 10));
    QTest::mouseClick(b->Label1(), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(contacto.count(), 2);
    EXPECT_FALSE(b->Timer1()->isActive());
}

TEST(EnProceso, DelanteYVisibleConLaVentanaCongelada) {
    pruebas::ContextoPrueba cp;
    QWidget host;
    // Created before the other label, so it starts behind it. Coming to the front must therefore
    // be the work of mostrar.
    auto* e = new en_proceso(&host);
    auto* otro = new QLabel("otro", &host);
    host.show();
    EXPECT_EQ(e->text(), "En Proceso...");
    EXPECT_TRUE(e->isHidden());
    EXPECT_FALSE(e->mostrar());

    e->mostrar(true);
    EXPECT_TRUE(e->isVisible());
    // Qt keeps sibling widgets in stacking order in the list of children: raising moves one to the
    // end and lowering to the beginning.
    EXPECT_EQ(host.children().last(), e) << "delante de todos";
    // While the sign is up the host does not repaint. The matching mostrar(false) has to follow,
    // or the window would stay frozen.
    EXPECT_FALSE(host.updatesEnabled());

    e->mostrar(false);
    EXPECT_TRUE(e->isHidden());
    EXPECT_EQ(host.children().first(), e) << "detrás de todos";
    EXPECT_TRUE(host.updatesEnabled());
    // Disabling updates on a parent reaches its children too, so the thaw is also checked on the
    // sibling.
    EXPECT_TRUE(otro->updatesEnabled());
}

TEST(Version, ALaAlturaDelAnfitrionConLaVersion) {
    pruebas::ContextoPrueba cp;
    cp.g().mi_version = "v1.6 - 22.Feb.2024";
    QWidget host;
    host.resize(300, 240);
    auto* v = new version(&host);
    host.show();
    EXPECT_EQ(v->height(), 240);
    EXPECT_EQ(v->Label1()->text(), "v1.6 - 22.Feb.2024");
    // The strip follows the host's height after creation, and its label and shape follow the
    // strip. The label's horizontal position stays at 4.
    host.resize(300, 400);
    EXPECT_EQ(v->height(), 400);
    EXPECT_EQ(v->Label1()->height(), 400);
    EXPECT_EQ(v->Shape1()->height(), 400);
    EXPECT_EQ(v->Label1()->x(), 4) << "solo la palabra alto";
}

TEST(Fondo, CubreLaVentanaDetrasDeTodoYAnima) {
    pruebas::ContextoPrueba cp;
    QWidget host;
    auto* delante = new QLabel("delante", &host);
    host.resize(320, 200);
    // Created after the label yet it must end up behind it, so the background has to lower itself
    // and not count on the order of creation.
    auto* f = new fondo(&host);
    EXPECT_EQ(f->geometry(), QRect(0, 0, 320, 200));
    EXPECT_EQ(host.children().first(), f);
    EXPECT_EQ(host.children().last(), delante);
    // With a single frame the animation could not advance to frame 1, so the check below would
    // mean nothing.
    ASSERT_GT(f->cuadros(), 1);
    QMetaObject::invokeMethod(f->animacion(), "timeout");
    EXPECT_EQ(f->cuadro(), 1);
    host.show();
    host.resize(640, 480);
    EXPECT_EQ(f->geometry(), QRect(0, 0, 640, 480));
}

namespace {
// Una ventana con los tres tipos de control que pueden recibir lo elegido y un marco
// pequeño donde va el mosaico.
struct VentanaBusqueda : QWidget {
    VentanaBusqueda() {
        resize(300, 100);
        caja = new QLineEdit(this);
        // The object names are what camporetorno refers to when it chooses where the result is
        // written.
        caja->setObjectName("codigo");
        rotulo = new QLabel(this);
        rotulo->setObjectName("nombre");
        otro = new QWidget(this);
        otro->setObjectName("otro");
        marco = new QWidget(this);
        marco->setGeometry(200, 10, 32, 32);
        // The tile hangs from the frame while the destinations hang from the window, so finding a
        // destination means looking beyond the tile's own parent.
        tile = new buscar_dato(marco);
        tile->elarchivo("clientes");
        tile->loscampos("codcli,nomcli");
        tile->lostitulos("Código,Nombre del Cliente");
        tile->elbuscando("UPPER(codcli+nomcli)");
        tile->elretorno("codcli");
        tile->laventana("Clientes");
        tile->elordenado("nomcli");
        tile->eltitulo("Código/Nombre Cliente");
    }
    QLineEdit* caja;
    QLabel* rotulo;
    QWidget* otro;
    QWidget* marco;
    buscar_dato* tile;
};
}  // namespace

TEST(BuscarDato, SeleccionaElAliasBuscaYEscribeLoElegido) {
    pruebas::ContextoPrueba cp;
    auto& areas = cp.base.sesion->areas;
    areas.poner("clientes",
                tablas::Tabla::crear(cp.base.app("clientes.dbf"), {{"codcli", 'C', 10}}));
    // A second table, selected before each click, so that finding "clientes" selected afterwards
    // shows that the tile did it.
    areas.poner("otra", tablas::Tabla::crear(cp.base.app("otra.dbf"), {{"c", 'C', 1}}));
    QString cadena;
    // Takes the place of the search window: it records the request and answers through the
    // pointer, which the tile reads when the signal returns.
    QObject::connect(&cp.contexto.puertas, &Puertas::busqueda,
                     [&](const QString& c, QString* valor) {
                         cadena = c;
                         *valor = "C0001";
                     });
    VentanaBusqueda v;
    EXPECT_EQ(v.tile->geometry(), QRect(0, 0, 32, 32)) << "toma todo su contenedor";
    v.show();
    // The way of writing depends on the destination: a text box and a label receive text, and a
    // plain widget receives the property "valor".
    for (const char* destino : {"codigo", "nombre", "otro"}) {
        areas.seleccionar("otra");
        v.tile->camporetorno(destino);
        QTest::mouseClick(v.tile->boton(), Qt::LeftButton);
        EXPECT_EQ(areas.seleccionado(), "clientes");
    }
    // Two parts differ from what was set: the filter, left unset, travels as "verdad", and the
    // title gains "BUSCAR " in front.
    EXPECT_EQ(cadena,
              "<ALIAS clientes><CAMPOS codcli,nomcli><TITULOS Código,Nombre del Cliente>"
              "<BUSCANDO UPPER(codcli+nomcli)><RETORNO codcli><VENTANA Clientes>"
              "<FILTRO verdad><ORDENADO nomcli><TITULO BUSCAR Código/Nombre Cliente>");
    EXPECT_EQ(v.caja->text(), "C0001");
    EXPECT_EQ(v.rotulo->text(), "C0001");
    EXPECT_EQ(v.otro->property("valor").toString(), "C0001");
}

// Here "clientes" is not opened. The click must fail before the search is requested, and the
// destination must stay empty.
TEST(BuscarDato, UnAliasCerradoEsUnErrorClaroYNoBusca) {
    pruebas::ContextoPrueba cp;
    int busquedas = 0;
    QObject::connect(&cp.contexto.puertas, &Puertas::busqueda,
                     [&](const QString&, QString*) { ++busquedas; });
    VentanaBusqueda v;
    v.tile->camporetorno("codigo");
    v.show();
    QString texto =
        pruebas::texto_del_error([&] { QTest::mouseClick(v.tile->boton(), Qt::LeftButton); });
    EXPECT_TRUE(texto.contains("No hay ninguna tabla abierta con el alias clientes"))
        << texto.toStdString();
    EXPECT_EQ(busquedas, 0);
    EXPECT_EQ(v.caja->text(), "");
}

TEST(BorrarDato, PreguntaYDejaLaRespuestaEnLaVentana) {
    pruebas::ContextoPrueba cp;
    // The reference returned by poner is kept so that the deletion marks can be read from the
    // table itself afterwards.
    auto& t = cp.base.sesion->areas.poner(
        "renglon", tablas::Tabla::crear(cp.base.app("renglon.dbf"), {{"codart", 'C', 10}}));
    for (int i = 0; i < 3; ++i)
        t.agregar({});
    QWidget host;
    auto* marco = new QWidget(&host);
    marco->resize(32, 32);
    auto* tile = new borrar_dato(marco);
    tile->elarchivo("renglon");
    EXPECT_EQ(tile->geometry(), QRect(0, 0, 32, 32));
    host.show();

    // Al final del alias el clic no hace nada.
    QTest::mouseClick(tile->boton(), Qt::LeftButton);
    EXPECT_FALSE(host.property("accion").isValid());

    // From here on the tile acts on record 2, the middle one, so a mark on the wrong neighbour
    // would be noticed at the end.
    tile->registro(2);
    // Refusal goes first, while record 2 is still unmarked: it must leave accion at 0 and no mark.
    // Confirming then gives 1 and the mark.
    for (bool confirmar : {false, true}) {
        QStringList rotulos, botones;
        // Has to be prepared before the click, because the click does not return until the
        // question is closed.
        pruebas::con_la_proxima_modal([&](QWidget* m) {
            for (auto* l : m->findChildren<QLabel*>())
                rotulos << l->text();
            auto* si = m->findChild<QPushButton*>("boton_si");
            ASSERT_NE(si, nullptr);
            botones << si->text();
            if (!confirmar) {
                // Closing the question without pressing the button counts as a no.
                qobject_cast<Ventana*>(m)->cerrar();
                return;
            }
            // El botón aparece poco después de que la ventana toma el foco.
            ASSERT_TRUE(QTest::qWaitFor([si] { return si->isVisible(); }, 2000));
            si->click();
        });
        QTest::mouseClick(tile->boton(), Qt::LeftButton);
        EXPECT_TRUE(rotulos.contains("Desea Borrar el registro indicado?")) << confirmar;
        EXPECT_EQ(botones, QStringList{"Si, Eliminar"});
        EXPECT_EQ(host.property("accion"), QVariant(confirmar ? 1 : 0));
        EXPECT_EQ(t.leer(2).borrado(), confirmar);
    }
    EXPECT_FALSE(t.leer(1).borrado());
    EXPECT_FALSE(t.leer(3).borrado());
}

TEST(Capturas, CadaControlEnSusEstados) {
    pruebas::ContextoPrueba cp;
    nucleo::f_colores(cp.g());
    pruebas::CarpetaTemporal carpeta;
    Capturador c(QString::fromStdString(carpeta.ruta().string()));
    capturar_estado(c);
    QStringList nombres;
    for (const QString& ruta : c.hechas())
        nombres << QFileInfo(ruta).completeBaseName();
    // The comparison covers order as well as names, so a control added, removed or moved in
    // capturar_estado needs the same change here.
    EXPECT_EQ(nombres, (QStringList{"solohora", "fechahora", "progreso-0", "progreso-45",
                                    "progreso-100", "backtime-0", "backtime-50", "backtime-100",
                                    "barra-normal", "barra-encima", "en_proceso", "version",
                                    "fondo", "buscar_dato", "borrar_dato"}));
}
