// Los botones de la biblioteca que no se deslizan ni parpadean: el botón de imagen y sus
// derechos, el de órdenes, los cableados por nombre a un control de su ventana (fecha,
// cliente, flechas, copiar), guardar, continuar, audio y sonido.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QUrl>
#include <functional>

#include "contexto_prueba.h"
#include "tablas/tabla.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/base/ventana.h"
#include "ventanas/capturas/puntero.h"
#include "ventanas/controles/boton_audio.h"
#include "ventanas/controles/boton_busca_cliente.h"
#include "ventanas/controles/boton_cmd_img.h"
#include "ventanas/controles/boton_comando.h"
#include "ventanas/controles/boton_continuar.h"
#include "ventanas/controles/boton_copiar.h"
#include "ventanas/controles/boton_duda.h"
#include "ventanas/controles/boton_fecha.h"
#include "ventanas/controles/boton_flechas.h"
#include "ventanas/controles/boton_guardar.h"
#include "ventanas/controles/boton_si_no.h"
#include "ventanas/controles/boton_sonido.h"

using namespace veldra;
using namespace veldra::ventanas;

// Each test builds a ContextoPrueba, puts one button in a plain QWidget or a Ventana, drives it by
// mouse or by a direct call such as pulsar or mover, and checks what changed around it. The
// buttons wired by name take the target's objectName from poner_etiqueta, so a test sets that
// label before pressing. Calendar and search answers come from lambdas connected to the signals of
// cp.contexto.puertas, which write the result through the pointer they receive. The two helper
// classes declare Q_OBJECT inside this .cpp, which is why the .moc include must stay at the end.
TEST(BotonCmdImg, SinDerechoDeBorrarQuedaDeshabilitadoSeaCualSeaSuDiseno) {
    pruebas::ContextoPrueba cp;
    // The four combinations show that the right overrides the design in both directions: diseno
    // true with noborrar true ends disabled, and diseno false with noborrar false ends enabled.
    for (bool diseno : {true, false}) {
        for (bool noborrar : {true, false}) {
            cp.g().c__noborrar = noborrar;
            cp.g().c__nocrear = true;  // no lo pide: no cuenta
            // Host and button are new on each pass because the rights are read on the first show;
            // a reused button would already have gone through it with the previous value of
            // c__noborrar.
            QWidget host;
            auto* b = new boton_cmd_img(&host);
            b->borrar = true;
            b->habilitado = diseno;
            host.show();  // la primera vez que se muestra toma los derechos
            EXPECT_EQ(b->habilitado, !noborrar);
            EXPECT_EQ(b->Command1()->isEnabled(), !noborrar);
            EXPECT_EQ(b->Image1()->isEnabled(), !noborrar);
            EXPECT_EQ(b->Label1()->isEnabled(), !noborrar);
        }
    }
    QWidget host;
    auto* b = new boton_cmd_img(&host);
    // This host is never shown, so inicializar is called by hand. The button does not set borrar
    // and starts enabled; activar(false) must then reach the inner controls, not just the outer
    // widget.
    b->inicializar();
    EXPECT_TRUE(b->Command1()->isEnabled());
    b->activar(false);
    EXPECT_FALSE(b->Command1()->isEnabled());
    EXPECT_FALSE(b->Image1()->isEnabled());
}

TEST(BotonCmdImg, BajoElPunteroMuestraSuLeyendaSiConTexto) {
    pruebas::ContextoPrueba cp;
    QWidget host;
    auto* b = new boton_cmd_img(&host);
    b->Command1()->setText("Nuevo");
    b->inicializar();
    // accion() is 1 at rest, when the button is flat, and 0 while the pointer is over it, when the
    // relief appears.
    EXPECT_EQ(b->accion(), 1);
    EXPECT_TRUE(b->Command1()->isFlat());
    entra_puntero(b->Command1());
    EXPECT_EQ(b->accion(), 0);
    EXPECT_FALSE(b->Command1()->isFlat());
    sale_puntero(b->Command1());
    EXPECT_EQ(b->accion(), 1);
    EXPECT_TRUE(b->Command1()->isFlat());

    // The pointer has already left, so the button starts from rest; with con_texto false, entering
    // must leave accion at 1 and the button flat.
    b->con_texto = false;
    entra_puntero(b->Command1());
    EXPECT_EQ(b->accion(), 1);
    EXPECT_TRUE(b->Command1()->isFlat());
}

TEST(BotonComando, TomaLaCaraYLaAccionDelSegundoBoton) {
    pruebas::ContextoPrueba cp;
    QWidget host;
    auto* b = new boton_comando(&host);
    // The designed button is a child of the boton_comando and gets its icon, font, label and
    // clicked connection before host.show(). After that it is hidden and Command1 stands in for
    // it: a click on Command1 raises clics through the hidden button's own signal.
    auto* disenado = new QPushButton("Imprimir", b);
    disenado->setIcon(QIcon(QPixmap(16, 16)));
    QFont f = disenado->font();
    f.setPointSize(9);
    f.setBold(true);
    disenado->setFont(f);
    poner_etiqueta(disenado, "Imprime el listado");
    int clics = 0;
    QObject::connect(disenado, &QPushButton::clicked, [&] { ++clics; });
    host.show();

    QToolButton* c = b->Command1();
    EXPECT_EQ(c->text(), "Imprimir");
    EXPECT_TRUE(c->font().bold());
    EXPECT_EQ(c->font().pointSize(), 9);
    EXPECT_FALSE(c->icon().isNull());
    EXPECT_TRUE(disenado->isHidden());
    QTest::mouseClick(c, Qt::LeftButton);
    EXPECT_EQ(clics, 1);

    // Under the pointer the label replaces the caption, the icon goes away and the font grows from
    // 9 to 12 points. Leaving has to bring back all three, so the original face must be kept while
    // the legend is showing.
    entra_puntero(c);
    EXPECT_EQ(c->text(), "Imprime el listado");
    EXPECT_TRUE(c->icon().isNull());
    EXPECT_EQ(c->font().pointSize(), 12);
    sale_puntero(c);
    EXPECT_EQ(c->text(), "Imprimir");
    EXPECT_FALSE(c->icon().isNull());
    EXPECT_EQ(c->font().pointSize(), 9);
}

TEST(BotonFecha, EscribeLaFechaYSinElegirVaciaElControl) {
    pruebas::ContextoPrueba cp;
    Ventana v("hoja_pedido");
    auto* caja = new QLineEdit("01/02/2024", &v);
    caja->setObjectName("fecha_desde");
    auto* edicion = new QDateEdit(QDate(2024, 2, 1), &v);
    edicion->setObjectName("fecha_hasta");
    auto* otro = new QWidget(&v);
    otro->setObjectName("fecha_libre");
    auto* b = new boton_fecha(&v);
    // The lambda captures respuesta by reference, so assigning it later changes the calendar's
    // next answer without connecting again.
    QDate respuesta(2024, 12, 31);
    QObject::connect(&cp.contexto.puertas, &Puertas::calendario,
                     [&](QDate* fecha) { *fecha = respuesta; });
    v.show();

    poner_etiqueta(b, "fecha_desde");
    QTest::mouseClick(b->Command1(), Qt::LeftButton);
    EXPECT_EQ(caja->text(), "31/12/2024");
    EXPECT_EQ(v.focusWidget(), caja);
    poner_etiqueta(b, "fecha_hasta");
    b->pulsar();
    EXPECT_EQ(edicion->date(), respuesta);
    // A plain QWidget has neither a text nor a date to set, so the chosen date is expected in its
    // dynamic property "valor".
    poner_etiqueta(b, "fecha_libre");
    b->pulsar();
    EXPECT_EQ(otro->property("valor").toDate(), respuesta);

    respuesta = QDate();  // Esc en el calendario
    // Both controls still hold 31/12/2024 here, so a null date has to overwrite it, not be
    // ignored. For the QDateEdit the displayed text is checked instead of date(), because that
    // control cannot hold a null date.
    for (const char* nombre : {"fecha_desde", "fecha_hasta"}) {
        poner_etiqueta(b, nombre);
        b->pulsar();
    }
    EXPECT_EQ(caja->text(), "");
    EXPECT_EQ(edicion->text().trimmed(), "");
}

TEST(BotonBuscaCliente, SeleccionaClientesBuscaYEscribeElRif) {
    pruebas::ContextoPrueba cp;
    Ventana v("pedido");
    auto* rif = new QLineEdit(&v);
    rif->setObjectName("cedula1");
    auto* b = new boton_busca_cliente(&v);
    EXPECT_THROW(b->pulsar(), Error) << "sin la tabla de clientes abierta";

    auto& areas = cp.base.sesion->areas;
    areas.poner("clientes", tablas::Tabla::crear(cp.base.app("clientes.dbf"), {{"rif", 'C', 12}}));
    // With a second area open, the check on seleccionado() shows which of the two the button
    // leaves selected.
    areas.poner("otra", tablas::Tabla::crear(cp.base.app("otra.dbf"), {{"c", 'C', 1}}));
    QString cadena;
    // La de clientes es la búsqueda de tres columnas; la de dos no debe abrirse.
    QObject::connect(&cp.contexto.puertas, &Puertas::busqueda3,
                     [&](const QString& c, QString* valor) {
                         cadena = c;
                         *valor = "V-12345678";
                     });
    int por_busca = 0;
    QObject::connect(&cp.contexto.puertas, &Puertas::busqueda,
                     [&](const QString&, QString*) { ++por_busca; });
    // No label is set on this button: it reaches cedula1 by itself. One click selects the clientes
    // area, emits the search string and writes the value returned through the pointer into that
    // control.
    QTest::mouseClick(b->Command1(), Qt::LeftButton);
    EXPECT_EQ(por_busca, 0);
    EXPECT_EQ(areas.seleccionado(), "clientes");
    EXPECT_TRUE(cadena.startsWith("<ALIAS clientes><CAMPOS rif,nombre>")) << cadena.toStdString();
    EXPECT_EQ(rif->text(), "V-12345678");
}

TEST(BotonFlechas, RestanYSumanUnoYDanElFoco) {
    pruebas::ContextoPrueba cp;
    struct Caso {
        const char* texto;
        bool derecha;
        const char* queda;
    };
    // An empty text counts as zero, so subtracting gives -1, and the decimals are kept: "2.50"
    // plus one is "3.50", not "3.5".
    const Caso casos[] = {
        {"5", false, "4"}, {"5", true, "6"},   {"2.50", true, "3.50"},
        {"", false, "-1"}, {"0", false, "-1"},  // sin límites
    };
    Ventana v("prueba");
    auto* caja = new QLineEdit(&v);
    caja->setObjectName("cantidad");
    auto* b = new boton_flechas(&v);
    poner_etiqueta(b, "cantidad");
    v.show();
    for (const auto& c : casos) {
        caja->setText(c.texto);
        QTest::mouseClick(c.derecha ? b->Command2() : b->Command1(), Qt::LeftButton);
        EXPECT_EQ(caja->text(), c.queda) << c.texto;
    }
    EXPECT_EQ(v.focusWidget(), caja);
    auto* numero = new QSpinBox(&v);
    numero->setObjectName("copias");
    numero->setValue(3);
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    numero->show();
    poner_etiqueta(b, "copias");
    b->mover(+1);
    EXPECT_EQ(numero->value(), 4);
    EXPECT_EQ(v.focusWidget(), numero);
}

TEST(BotonCopiar, PoneElValorDelHermanoEnElPortapapeles) {
    pruebas::ContextoPrueba cp;
    QWidget v;
    // The button and rif share marco as parent, while lejos hangs directly from v. Both names
    // therefore exist in the same top-level widget, but only rif is a sibling of the button.
    auto* marco = new QWidget(&v);
    auto* rif = new QLineEdit("J-12345678-9", marco);
    rif->setObjectName("rif");
    auto* b = new boton_copiar(marco);
    poner_etiqueta(b, "rif");
    auto* lejos = new QLineEdit("otro", &v);
    lejos->setObjectName("nombre");
    EXPECT_EQ(b->Command1()->toolTip(), "Copiar");
    QTest::mouseClick(b->Command1(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "J-12345678-9");
    // Solo entre sus hermanos: un control de otro contenedor no vale.
    poner_etiqueta(b, "nombre");
    EXPECT_THROW(b->pulsar(), Error);
}

namespace {
class VentanaConGuardar : public Ventana {
    Q_OBJECT
  public:
    VentanaConGuardar() : Ventana("opciones") {}
    // Q_INVOKABLE registers guardar in the meta-object, which is what allows it to be called by
    // name at run time; an ordinary member function could not be found that way.
    Q_INVOKABLE void guardar() { ++guardados; }
    int guardados = 0;
};
}  // namespace

TEST(BotonGuardar, LlamaAGuardarDeLaVentanaYSinElEsUnError) {
    pruebas::ContextoPrueba cp;
    nucleo::f_colores(cp.g());
    VentanaConGuardar v;
    auto* b = new boton_guardar(&v);
    v.show();
    EXPECT_EQ(b->Command1()->text(), "Guardar");
    EXPECT_EQ(b->palette().color(QPalette::Window), QColor(212, 212, 212));
    // The focus event is sent by hand so the colour change from grey to blue does not depend on
    // the platform activating the window.
    QFocusEvent dentro(QEvent::FocusIn);
    QApplication::sendEvent(b->Command1(), &dentro);
    EXPECT_EQ(b->palette().color(QPalette::Window), QColor(0, 128, 255));
    QTest::mouseClick(b->Command1(), Qt::LeftButton);
    EXPECT_EQ(v.guardados, 1);

    Ventana sin("menu");
    auto* otro = new boton_guardar(&sin);
    // The exception is caught here, not checked with EXPECT_THROW, because its text matters: it
    // must carry the name given to the Ventana, "menu". FAIL covers the case where nothing is
    // thrown.
    try {
        otro->pulsar();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "La ventana menu no tiene el método guardar");
    }
}

TEST(BotonesCableados, UnNombreQueLaVentanaNoTieneEsUnErrorClaro) {
    pruebas::ContextoPrueba cp;
    Ventana v("hoja_pedido");
    auto* fecha = new boton_fecha(&v);
    auto* flechas = new boton_flechas(&v);
    Ventana otra("hoja_pedido");  // no se muestra: al mostrarse, el interruptor ya refresca
    auto* si_no = new boton_si_no(&otra);
    // None of the three buttons is given a target name in this test, so the messages quote the
    // names they look for by default.
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"No existe el control \"campo de la forma\" en hoja_pedido", [&] { fecha->pulsar(); }},
        {"No existe el control \"elcampo\" en hoja_pedido", [&] { flechas->mover(1); }},
        {"No existe el control \"Check1\" en hoja_pedido", [&] { si_no->pulsar(); }},
    };
    for (const auto& [mensaje, accion] : casos) {
        try {
            accion();
            // ADD_FAILURE records the failure and lets the loop go on, so one case that does not
            // throw does not hide the others.
            ADD_FAILURE() << mensaje;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), mensaje);
        }
    }
    // Un clic del usuario lleva el error al manejador, que lo muestra.
    v.show();
    QString texto =
        pruebas::texto_del_error([&] { QTest::mouseClick(fecha->Command1(), Qt::LeftButton); });
    EXPECT_TRUE(texto.contains("No existe el control \"campo de la forma\""))
        << texto.toStdString();
    EXPECT_TRUE(v.isVisible());
}

TEST(BotonContinuar, MarcoBajoElPunteroYElClicCierraLaVentana) {
    pruebas::ContextoPrueba cp;
    Ventana v("mensaje02");
    auto* b = new boton_continuar(&v);
    v.show();
    EXPECT_TRUE(b->marco()->isHidden());
    entra_puntero(b->boton());
    EXPECT_FALSE(b->marco()->isHidden());
    sale_puntero(b->boton());
    EXPECT_TRUE(b->marco()->isHidden());
    QTest::mouseClick(b->boton(), Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Rejected);

    // This host is a plain QWidget, not a dialog, so the button must also be able to close a
    // window that has no result to set.
    QWidget suelta;
    auto* otro = new boton_continuar(&suelta);
    suelta.show();
    QTest::mouseClick(otro->boton(), Qt::LeftButton);
    EXPECT_FALSE(suelta.isVisible());
}

TEST(BotonAudio, UnArchivoQueFaltaVuelveADetenidoSinAvisar) {
    pruebas::ContextoPrueba cp;
    QWidget host;
    auto* b = new boton_audio(&host);
    b->poner_audio("no-existe.mp3");
    EXPECT_TRUE(b->ruta().endsWith("/audio/no-existe.mp3")) << b->ruta().toStdString();
    host.show();
    EXPECT_FALSE(b->sonando());
    EXPECT_TRUE(b->Image2()->isHidden());

    // The click switches to the playing state even though the file is missing: Image2 replaces
    // Image1 and the one-second timer starts, while audio() stays null. The return to stopped is
    // left to the next tick.
    QTest::mouseClick(b->Command1(), Qt::LeftButton);
    EXPECT_TRUE(b->sonando());
    EXPECT_FALSE(b->Image2()->isHidden());
    EXPECT_TRUE(b->Image1()->isHidden());
    EXPECT_TRUE(b->Timer1()->isActive());
    EXPECT_EQ(b->Timer1()->interval(), 1000);
    EXPECT_EQ(b->audio(), nullptr) << "no hay nada que darle al reproductor";

    // Calling latido directly runs that tick without waiting the 1000 ms.
    b->latido();  // nada suena: vuelve solo
    EXPECT_FALSE(b->sonando());
    EXPECT_FALSE(b->Image1()->isHidden());
    EXPECT_FALSE(b->Timer1()->isActive());
}

namespace {
// QDesktopServices calls its handler by slot name with a QUrl, so abrir must be a slot of a
// QObject with that signature. It only records the requests.
class Escritorio : public QObject {
    Q_OBJECT
  public slots:
    void abrir(const QUrl& u) { pedidas << u; }

  public:
    QList<QUrl> pedidas;
};
}  // namespace

TEST(BotonSonido, LePideAlEscritorioElAudioDeSuComentario) {
    pruebas::ContextoPrueba cp;
    Escritorio escritorio;
    // Taking over the "file" scheme sends the request to escritorio, so the test opens no real
    // player.
    QDesktopServices::setUrlHandler("file", &escritorio, "abrir");
    QWidget host;
    auto* b = new boton_sonido(&host);
    QTest::mouseClick(b->Command1(), Qt::LeftButton);
    // The handler is registered for the whole process and ASSERT_EQ leaves the test as soon as it
    // fails, so it is removed before the checks; otherwise a failure would skip the removal.
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(escritorio.pedidas.size(), 1);
    EXPECT_EQ(escritorio.pedidas[0], QUrl::fromLocalFile(ruta_audio("calculo-de-precio.mp3")));
    EXPECT_TRUE(escritorio.pedidas[0].path().endsWith("/audio/calculo-de-precio.mp3"));
}

#include "prueba_botones_cableados.moc"
