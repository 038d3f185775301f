// La ventana de la hoja de pedido sobre los datos de demostración del programa: una hoja
// hecha desde la ventana (búsquedas y selección por sus puertas, y otra con busca y
// seleccionar de verdad; Precio B, sin existencia) tiene las mismas filas que la que escribe
// `pedidos-veldra generar` con los mismos filtros,
// las dos leídas con python3-openpyxl; el selector de carpeta; sin productos no hay hoja; la
// barra de avance se mueve y la ventana se pinta mientras se genera.

#include <gtest/gtest.h>

#include <QEvent>
#include <QFileDialog>
#include <QProcess>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>

#include "contexto_prueba.h"
#include "hoja/plantilla_pedido.h"
#include "nucleo/hoja_pedido/generacion.h"
#include "tablas/tabla.h"
#include "ventanas/base/proceso.h"
#include "ventanas/busquedas/conectar_busquedas.h"
#include "ventanas/busquedas/cuadro_buscar.h"
#include "ventanas/busquedas/seleccionar.h"
#include "ventanas/busquedas/ventana_busqueda.h"
#include "ventanas/controles/boton_si_no.h"
#include "ventanas/controles/progreso.h"
#include "ventanas/herramientas/calculadora.h"
#include "ventanas/herramientas/conectar_calculadora.h"
#include "ventanas/hoja_pedido/conectar_hoja_pedido.h"
#include "ventanas/hoja_pedido/genera_xls.h"
#include "ventanas/mensajes/mensaje_base.h"

using namespace veldra;
using namespace veldra::ventanas;
namespace fs = std::filesystem;

namespace {

constexpr int productos_demo = 2500;  // más de una tanda de avance (1000 registros)

struct Salida {
    int estado = -1;
    QString texto;
};

// Output and errors arrive mixed in one text, which is what a failed check prints. There is no
// time limit on the wait, and a program that crashes gives -1, so it cannot pass for a success.
Salida correr(const QString& programa, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

// Las filas de la hoja "pedido" como las lee openpyxl, una por línea.
std::vector<std::string> filas_openpyxl(const std::string& hoja) {
    // Printing the repr keeps types apart, a number from the same digits as text, and escapes line
    // breaks inside a cell, so one row stays on one line.
    const QString guion = QStringLiteral(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1])['pedido']\n"
        "for fila in ws.iter_rows(values_only=True): print(repr(fila))\n");
    Salida s = correr("/usr/bin/python3", {"-c", guion, QString::fromStdString(hoja)});
    // EXPECT and not ASSERT, since ASSERT needs a function that returns nothing. On failure the
    // text of Python's error is shown.
    EXPECT_EQ(s.estado, 0) << s.texto.toStdString();
    std::vector<std::string> filas;
    for (const QString& f : s.texto.split('\n', Qt::SkipEmptyParts))
        filas.push_back(f.toStdString());
    return filas;
}

// Un solo vigía para todas las ventanas modales de una prueba: cada aviso se apunta (título
// y texto) y se cierra; el selector de carpeta recibe `en_carpeta`.
struct Vigia {
    Vigia() {
        // Las ventanas ya abiertas (la que se prueba) no son suyas: cerrarlas a mitad de una
        // generación dejaría la prueba sin ventana.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) previas.insert(w);
        // A short repeating timer works because a modal window runs its own event loop: the code
        // that opened it is blocked, but this keeps firing.
        t.setInterval(5);
        QObject::connect(&t, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            // Waits until the modal window is visible, so a dialog still being built is left for
            // the next turn.
            if (!m || !m->isVisible() || previas.count(m)) return;
            // The first branch that fits takes the window, so a notice is recorded in avisos as
            // title|text and does not reach abiertas.
            if (auto* aviso = qobject_cast<mensaje_base*>(m)) {
                avisos.push_back(QString::fromStdString(aviso->parametros().titulo + "|" +
                                                        aviso->parametros().texto));
                aviso->cerrar();
            } else if (auto* d = qobject_cast<QFileDialog*>(m)) {
                // Taken out and cleared before running, so it serves a single dialog even if the
                // timer fires again while it runs. With no action prepared, the dialog is left
                // alone.
                auto accion = std::move(en_carpeta);
                en_carpeta = nullptr;
                if (accion) accion(d);
            } else if (auto* v = qobject_cast<Ventana*>(m)) {
                abiertas.push_back(v->objectName());
                // Without an action, or when it returns false, the window is closed here;
                // otherwise the code that opened it would stay blocked.
                if (!al_abrirse || !al_abrirse(v)) v->cerrar();
            }
        });
        t.start();
    }
    QTimer t;
    std::set<QWidget*> previas;
    QStringList avisos, abiertas;
    std::function<void(QFileDialog*)> en_carpeta;
    // Lo que se hace con otra ventana antes de cerrarla; true si ya la cerró.
    std::function<bool(Ventana*)> al_abrirse;
};

struct GeneraXls : ::testing::Test {
    // Prepares a whole installation per test: template, demo data written by the command-line
    // program, the paths in the globals and the list of product codes.
    GeneraXls() {
        fs::create_directories(app / "plantilla");
        hoja::generar_plantilla_pedido(app / "plantilla/pedidox.xlsx");
        Salida demo = cli(
            {"demo", QString::fromStdString(vn), "--productos", QString::number(productos_demo)});
        EXPECT_EQ(demo.estado, 0) << demo.texto.toStdString();
        cp.g().c_archifis = vn + "/vdcom.veldra";
        cp.g().c_mensa = vn + "/hojas/";
        auto inv = tablas::Tabla::abrir(vn + "/EMPRESA1/vdctainv.dbf");
        inv->recorrer([&](const tablas::Registro& r) {
            codigos.push_back(r.valor(inv->indice("codart")).texto());
            return true;
        });
        // Sorted so that positions can serve as range limits: the code at 300 does not come after
        // the one at 2000.
        std::sort(codigos.begin(), codigos.end());
    }
    // Puts the folder option in front of the given arguments. They are prepended in reverse, value
    // first, so they come out as "--carpeta" and then the path.
    Salida cli(QStringList args) {
        args.prepend(QString::fromStdString(app));
        args.prepend("--carpeta");
        return correr(PROGRAMA_PEDIDOS, args);
    }

    // Must stay declared before app and vn: members are initialised in order of declaration, and
    // both read the folder from it.
    pruebas::ContextoPrueba cp;
    fs::path app = fs::path(cp.base.app(""));
    std::string vn = cp.base.carpeta / "vn";
    std::vector<std::string> codigos;
};

}  // namespace

// Two routes to the same sheet: filters filled in through the window and the same filters given to
// the command line. The search doors are answered here by lambdas, so the test covers what the
// window asks and does with the answers.
TEST_F(GeneraXls, LaHojaDeLaVentanaEsLaDeLaLineaDeOrdenes) {
    // The code at index 2000 is used below, so a shorter list must stop the test here.
    ASSERT_GT(codigos.size(), 2000u);
    genera_xls v;
    v.show();
    EXPECT_EQ(v.empresa()->currentIndex(), 0);
    EXPECT_EQ(v.camino()->text().toStdString(), vn + "/EMPRESA1/");
    EXPECT_EQ(v.archivo()->text().toStdString(), vn + "/hojas/Lista-20261222");
    // Created after v is shown, so v is counted among the earlier windows and is not closed during
    // generation.
    Vigia vigia;

    // Las búsquedas responden por sus puertas, con la tabla de la empresa bajo archi0.
    auto& s = cp.contexto.sesion;
    // Answers for the two group searches, in the order of the clicks. The trailing blanks are
    // expected to reach the boxes unchanged.
    std::deque<QString> respuestas{"02  ", "12  "};
    QStringList cadenas;
    auto abierta_y_elegida = [&] { return s.areas.seleccionado() == "archi0"; };
    QObject::connect(&cp.contexto.puertas, &Puertas::busqueda3,
                     [&](const QString& cadena, QString* valor) {
                         EXPECT_TRUE(abierta_y_elegida());
                         cadenas << cadena;
                         *valor = QString::fromStdString(codigos[300]);
                     });
    QObject::connect(&cp.contexto.puertas, &Puertas::busqueda,
                     [&](const QString& cadena, QString* valor) {
                         EXPECT_TRUE(abierta_y_elegida());
                         cadenas << cadena;
                         *valor = respuestas.front();
                         respuestas.pop_front();
                     });
    // Built with the program's own function, so the text of the marks has the form that generation
    // reads.
    const std::string marcados = nucleo::texto_grupos(vn + "/EMPRESA1/", {"03", "07", "15"});
    std::vector<QString> llegadas;
    QObject::connect(&cp.contexto.puertas, &Puertas::seleccion,
                     [&](const QString& cadena, QString* valor) {
                         EXPECT_TRUE(abierta_y_elegida());
                         // The earlier selection travels both in the request and in the value
                         // itself: empty the first time, the saved marks the second.
                         EXPECT_TRUE(cadena.contains("TOCADOS " + *valor)) << cadena.toStdString();
                         llegadas.push_back(*valor);
                         // La primera vez se guarda; la segunda se sale sin guardar.
                         if (llegadas.size() == 1) *valor = QString::fromStdString(marcados);
                     });
    // Fills the lower product limit through its search, while the upper one is typed, so both ways
    // of entry are used.
    v.buscadores()[0]->click();
    QTest::keyClicks(v.hasta(), QString::fromStdString(codigos[2000]));
    v.buscadores()[2]->click();
    v.buscadores()[3]->click();
    EXPECT_FALSE(v.marca_grupos()->isVisible());
    v.Command2()->click();
    EXPECT_TRUE(v.marca_grupos()->isVisible());
    // This second visit leaves the value untouched, as when leaving without saving, and the
    // earlier marks must survive it.
    v.Command2()->click();
    ASSERT_EQ(llegadas.size(), 2u);
    EXPECT_EQ(llegadas[0], "");
    EXPECT_EQ(llegadas[1].toStdString(), marcados) << "la selección se ofrece otra vez marcada";
    EXPECT_EQ(v.grupos().toStdString(), marcados);
    EXPECT_FALSE(s.areas.abierta("archi0")) << "cada búsqueda cierra su tabla";
    // One product search and two group searches; the selections go through another door and are
    // not counted here.
    ASSERT_EQ(cadenas.size(), 3);
    EXPECT_TRUE(cadenas[0].startsWith("<ALIAS archi0><CAMPOS codart,nomart,precio_a>"));
    EXPECT_TRUE(cadenas[1].startsWith("<ALIAS archi0><CAMPOS gruart,nomgruart>"));
    EXPECT_EQ(v.desde()->text().toStdString(), codigos[300]);
    EXPECT_EQ(v.grupo1()->text(), "02  ");
    EXPECT_EQ(v.grupo2()->text(), "12  ");

    // Chooses price B, the counterpart of "--precio B" in the later command.
    v.precios()[1]->click();
    // Turns off Check1, the counterpart of "--sin-existencia", and must leave the other two boxes
    // as they were.
    v.interruptores()[0]->Command1()->click();
    EXPECT_FALSE(v.Check1()->isChecked());
    EXPECT_TRUE(v.Check2()->isChecked() && v.Check3()->isChecked());
    const std::string hoja_ventana = cp.base.carpeta / "ventana.xlsx";
    v.archivo()->setText(QString::fromStdString(hoja_ventana));

    // Mientras genera, la ventana atiende sus eventos con la barra a medio camino: un
    // evento que se vuelve a enviar a sí mismo llega una vez en cada vuelta de eventos.
    struct Latido : QObject {
        ventanas::progreso* barra = nullptr;
        // Counts the turns in which the bar was visible and strictly between 0 and 100. One is
        // enough to show that events are served halfway through.
        int a_medias = 0;
        bool event(QEvent* e) override {
            if (e->type() != QEvent::User) return QObject::event(e);
            const double pct = barra->valor();
            if (barra->isVisible() && pct > 0 && pct < 100) ++a_medias;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
            return true;
        }
    } latido;
    latido.barra = v.barra_progreso();
    // The first beat is queued before the click, because the click returns when generation has
    // already ended.
    QCoreApplication::postEvent(&latido, new QEvent(QEvent::User));
    v.Command1()->click();
    // One beat is still queued at this point; removing it ends the chain, which would otherwise go
    // on in later event turns.
    QCoreApplication::removePostedEvents(&latido);
    EXPECT_GT(latido.a_medias, 0);
    EXPECT_TRUE(v.barra_progreso()->isHidden());
    EXPECT_TRUE(v.Command1()->isEnabled());

    const long registros = v.resultado().registros;
    ASSERT_GT(registros, 0);
    // An upper bound well below the 2500 demo products: two equal sheets would prove little if
    // both had ignored the filters.
    EXPECT_LT(registros, 400) << "los filtros no se aplicaron";
    ASSERT_EQ(vigia.avisos.size(), 1);
    EXPECT_EQ(
        vigia.avisos[0].toStdString(),
        "Resultado|Archivo creado exitosamente\r\rRegistros creados: " + std::to_string(registros));
    // El catálogo, tras la hoja, con sus parámetros; salida01 queda cerrada.
    EXPECT_EQ(cp.g().xtitulo1, "Catálogo Digital");
    EXPECT_EQ(cp.g().xformato1, "rep_catalogo");
    EXPECT_EQ(cp.g().xcondicion1, "verdad");
    EXPECT_TRUE(cp.g().swseleimpre);
    EXPECT_TRUE(vigia.abiertas.contains("vistaprevia")) << "el catálogo no se mostró";
    // The table behind the catalogue must be released once the preview closes.
    EXPECT_FALSE(s.areas.abierta("salida01"));
    EXPECT_TRUE(cp.base.interfaz.avisos.empty()) << "los avisos van a la ventana de aviso";

    const std::string hoja_cli = cp.base.carpeta / "cli.xlsx";
    // Repeats the window's filters one by one. Group 15 is marked but lies outside the range 02 to
    // 12, so both routes must also agree on how marks and range combine.
    Salida r = cli({"generar", "--desde", QString::fromStdString(codigos[300]), "--hasta",
                    QString::fromStdString(codigos[2000]), "--grupo-desde", "02", "--grupo-hasta",
                    "12", "--grupos", "03,07,15", "--precio", "B", "--sin-existencia", "--archivo",
                    QString::fromStdString(hoja_cli)});
    ASSERT_EQ(r.estado, 0) << r.texto.toStdString();

    const auto de_ventana = filas_openpyxl(v.resultado().archivo);
    // One row more than the records, for the header.
    ASSERT_EQ(de_ventana.size(), size_t(registros) + 1);
    EXPECT_EQ(de_ventana[0], "('CODIGO', 'NOMBRE', 'GRUPO', 'PRECIO', 'PEDIDO')");
    // Compares content as openpyxl reads it, not bytes, so differences in how the files are packed
    // do not matter.
    EXPECT_EQ(de_ventana, filas_openpyxl(hoja_cli));
}

TEST_F(GeneraXls, OtraEmpresaCambiaElCaminoYLaTablaDeLasBusquedas) {
    genera_xls v;
    // Index 1 is chosen next, so the demo data must offer a second company.
    ASSERT_EQ(v.empresa()->count(), 2);
    v.empresa()->setCurrentIndex(1);
    EXPECT_EQ(v.camino()->text().toStdString(), vn + "/EMPRESA2/");
    long inventario = -1;
    QObject::connect(&cp.contexto.puertas, &Puertas::busqueda3, [&](const QString&, QString*) {
        // Counted inside the handler because the window closes archi0 when the search ends.
        inventario = long(cp.contexto.sesion.areas.tabla("archi0").total_registros());
    });
    v.hasta()->setText("0000999");
    v.buscadores()[1]->click();
    EXPECT_GT(inventario, 0);
    // The second company has fewer products than the first, so the count tells which inventory was
    // opened.
    EXPECT_LT(inventario, productos_demo) << "la búsqueda abrió el inventario de la primera";
    // The handler does not write a value, and the earlier "0000999" must not remain as if it had
    // been chosen.
    EXPECT_EQ(v.hasta()->text(), "") << "salir sin elegir deja la caja vacía";
}

TEST_F(GeneraXls, ElSelectorDeCarpetaPoneLaCarpetaYCancelarDejaElNombreSolo) {
    genera_xls v;
    v.show();
    Vigia vigia;
    QString titulo, pregunta;
    // The texts are read while the dialog is open, and then it is cancelled. The proposed path is
    // lost and the bare file name remains.
    vigia.en_carpeta = [&](QFileDialog* d) {
        titulo = d->windowTitle();
        pregunta = d->labelText(QFileDialog::LookIn);
        d->reject();
    };
    v.carpeta()->click();
    EXPECT_EQ(titulo, "Carpeta");
    EXPECT_EQ(pregunta, "Seleccione Carpeta");
    EXPECT_EQ(v.archivo()->text(), "Lista-20261222");

    const QString elegida = QString::fromStdString(cp.base.carpeta / "hojas");
    // The folder has to exist before the dialog can select it.
    fs::create_directories(elegida.toStdString());
    vigia.en_carpeta = [&](QFileDialog* d) {
        d->setDirectory(elegida);
        d->selectFile(elegida);
        // Called by name because accept is protected in QFileDialog; the meta-object still reaches
        // it as a slot.
        QMetaObject::invokeMethod(d, "accept");
    };
    v.carpeta()->click();
    EXPECT_EQ(v.archivo()->text(), elegida + "/Lista-20261222");
}

TEST_F(GeneraXls, SinProductosNoHayHojaNiCatalogo) {
    genera_xls v;
    v.show();
    Vigia vigia;
    const std::string hoja = cp.base.carpeta / "nada.xlsx";
    v.archivo()->setText(QString::fromStdString(hoja));
    // A description that matches nothing gives an empty result: the notice appears, and neither
    // the file nor the catalogue's globals are touched.
    QTest::keyClicks(v.descripcion(), "PALABRA QUE NINGUN PRODUCTO TIENE");
    v.Command1()->click();
    EXPECT_EQ(vigia.avisos, QStringList{"Aviso|No existe información..."});
    EXPECT_EQ(v.resultado().registros, 0);
    EXPECT_FALSE(fs::exists(hoja));
    EXPECT_EQ(cp.g().xtitulo1, "") << "sin hoja no se imprime el catálogo";
    EXPECT_FALSE(cp.g().swseleimpre);
}

TEST_F(GeneraXls, LaPuertaDelMenuAbreLaVentanaYAlCerrarseSueltaLasEmpresas) {
    // Connects the menu's door to the real window, so the test opens it by signal and not by
    // building it.
    conectar_hoja_pedido(cp.contexto);
    Vigia vigia;
    bool empresas_abiertas = false;
    // Looks at the tables while the window is still open; returning false leaves the closing to
    // the watcher.
    vigia.al_abrirse = [&](Ventana*) {
        empresas_abiertas = cp.contexto.sesion.areas.abierta("empresa");
        return false;
    };
    // Returns once the window has closed, so the checks that follow see the state it leaves
    // behind.
    emit cp.contexto.puertas.hoja_pedido();
    EXPECT_EQ(vigia.abiertas, QStringList{"genera_xls"});
    EXPECT_TRUE(empresas_abiertas);
    EXPECT_FALSE(cp.contexto.sesion.areas.abierta("empresa"));
}

TEST_F(GeneraXls, UnaPlantillaQueFaltaLlegaAlManejadorYLaVentanaQuedaLista) {
    // Removed after the fixture has created it, so the failure happens on generating and not on
    // opening the window.
    fs::remove(app / "plantilla/pedidox.xlsx");
    genera_xls v;
    v.show();
    const std::string hoja = cp.base.carpeta / "sin_plantilla.xlsx";
    v.archivo()->setText(QString::fromStdString(hoja));
    // The error has to reach the handler, and on its way the window must still restore itself:
    // button enabled, bar hidden, salida01 closed, no catalogue started.
    const QString error = pruebas::texto_del_error([&] { v.Command1()->click(); });
    EXPECT_TRUE(error.contains("plantilla")) << error.toStdString();
    EXPECT_FALSE(fs::exists(hoja));
    EXPECT_TRUE(v.Command1()->isEnabled());
    EXPECT_TRUE(v.barra_progreso()->isHidden());
    EXPECT_FALSE(cp.contexto.sesion.areas.abierta("salida01"));
    EXPECT_EQ(cp.g().xtitulo1, "") << "sin hoja no hay catálogo";
}

// Escribe en el cuadro de una búsqueda y deja pasar los 300 ms de Timer1: busca una vez.
void buscar_en(pruebas::ContextoPrueba& cp, QLineEdit* cuadro, espera_busqueda* espera,
               const QString& texto) {
    cuadro->setFocus();
    // The previous text is removed first; otherwise a second search would be added to the first,
    // "03" and "07" becoming "0307".
    cuadro->selectAll();
    QTest::keyClick(cuadro, Qt::Key_Delete);
    QTest::keyClicks(cuadro, texto);
    // Moves the context clock past the wait and triggers the jump by hand, so there is no real
    // delay. The order matters: the wait is judged against the moved clock.
    cp.hora = cp.hora.addMSecs(espera_busqueda::espera_ms);
    espera->al_saltar();
}

// La fila de la rejilla cuyo código (primera columna, sin blancos) es `codigo`, o -1.
int fila_de(QTableView* g, const QString& codigo) {
    // Codes are compared without their padding, so "02" finds "02  ". The first match is returned.
    for (int i = 0; i < g->model()->rowCount(); ++i)
        if (g->model()->data(g->model()->index(i, 0)).toString().trimmed() == codigo) return i;
    return -1;
}

// Con las búsquedas de verdad: el grupo inicial buscado y elegido en busca, y tres grupos
// marcados en seleccionar, dan la hoja que escribe `generar` con los mismos filtros.
TEST_F(GeneraXls, ConBuscaYSeleccionarDeVerdadLaHojaEsLaDeLaLineaDeOrdenes) {
    // Connected before the window asks for anything, so that the clicks below open the real search
    // windows.
    conectar_busquedas(cp.contexto);
    genera_xls v;
    v.show();
    Vigia vigia;
    vigia.al_abrirse = [&](Ventana* w) {
        if (auto* b = qobject_cast<busca*>(w)) {
            // The row is looked up after the search, since filtering changes which rows the grid
            // holds.
            buscar_en(cp, b->buscar(), b->espera(), "02");
            const int fila = fila_de(b->grdBusqueda(), "02");
            EXPECT_GE(fila, 0) << "el grupo 02 no aparece al buscarlo";
            b->grdBusqueda()->setCurrentIndex(b->grdBusqueda()->model()->index(fila, 0));
            // Return accepts the current row and closes the window, hence the true that keeps the
            // watcher from closing it again.
            QTest::keyClick(b->grdBusqueda(), Qt::Key_Return);
            return true;
        }
        if (auto* sel = qobject_cast<seleccionar*>(w)) {
            for (const QString g : {"03", "07", "15"}) {
                buscar_en(cp, sel->buscar(), sel->espera(), g);
                const int fila = fila_de(sel->grdBusqueda(), g);
                EXPECT_GE(fila, 0) << g.toStdString() << " no aparece al buscarlo";
                sel->grdBusqueda()->setCurrentIndex(sel->grdBusqueda()->model()->index(fila, 0));
                // Space marks the current row. The marks must outlast the next search, because the
                // groups are looked for one at a time and saved together.
                QTest::keyClick(sel->grdBusqueda(), Qt::Key_Space);
            }
            sel->guardar()->click();
            return true;
        }
        return false;
    };
    v.buscadores()[2]->click();
    EXPECT_EQ(v.grupo1()->text().trimmed(), "02");
    v.Command2()->click();
    ASSERT_EQ(vigia.abiertas, (QStringList{"busca", "seleccionar"}));
    // The text saved by the real window must match, character for character, the one built from
    // the list of codes.
    EXPECT_EQ(v.grupos().toStdString(),
              nucleo::texto_grupos(vn + "/EMPRESA1/", {"03", "07", "15"}));
    v.precios()[1]->click();
    v.interruptores()[0]->Command1()->click();
    ASSERT_FALSE(v.Check1()->isChecked());
    v.archivo()->setText(QString::fromStdString(cp.base.carpeta / "ventana.xlsx"));
    v.Command1()->click();
    ASSERT_GT(v.resultado().registros, 0);

    const std::string hoja_cli = cp.base.carpeta / "cli.xlsx";
    // No upper group limit is given, because the window's second group box was left empty.
    Salida r = cli({"generar", "--grupo-desde", "02", "--grupos", "03,07,15", "--precio", "B",
                    "--sin-existencia", "--archivo", QString::fromStdString(hoja_cli)});
    ASSERT_EQ(r.estado, 0) << r.texto.toStdString();
    const auto de_ventana = filas_openpyxl(v.resultado().archivo);
    ASSERT_EQ(de_ventana.size(), size_t(v.resultado().registros) + 1);
    EXPECT_EQ(de_ventana, filas_openpyxl(hoja_cli));
}

// Con la selección múltiple de verdad: lo que devuelve al guardar es lo que la generación
// entiende por grupos marcados.
TEST_F(GeneraXls, LaSeleccionDeVerdadMarcaTodosLosGruposYEntranTodos) {
    conectar_busquedas(cp.contexto);
    genera_xls v;
    v.show();
    Vigia vigia;
    // Returning true tells the watcher that saving has already closed the window; a window of
    // another type is left for it to close.
    vigia.al_abrirse = [](Ventana* w) {
        auto* s = qobject_cast<seleccionar*>(w);
        if (!s) return false;
        s->todos()->click();
        s->guardar()->click();
        return true;
    };
    v.Command2()->click();
    ASSERT_EQ(vigia.abiertas, QStringList{"seleccionar"});
    EXPECT_EQ(v.grupos().count(", "), 20);
    // Codes keep their padding to four characters inside the text, so group 01 appears as "01  ,
    // ". Trimming them would change the format that generation reads.
    EXPECT_TRUE(v.grupos().contains("01  , "));
    EXPECT_TRUE(v.marca_grupos()->isVisible());
    v.archivo()->setText(QString::fromStdString(cp.base.carpeta / "todos.xlsx"));
    v.Check3()->setChecked(false);
    v.Command1()->click();
    // With the groups marked as a whole and Check3 off, the row count must equal the number of
    // demo products: no group may be lost between selection and generation.
    EXPECT_EQ(v.resultado().registros, productos_demo);
}

// F3 en una caja de la hoja de pedido abre la calculadora, como en cualquier ventana.
TEST_F(GeneraXls, F3AbreLaCalculadora) {
    // Declared before the window, so it is destroyed after it and the shortcut's owner outlasts
    // the box that receives F3.
    QObject dueno;
    atajo_calculadora::instalar(&dueno);
    conectar_calculadora(cp.contexto);
    genera_xls v;
    v.show();
    bool abierta = false;
    // Prepared before the key press, which does not return while a modal window is open. The
    // guarded pointer becomes null if the timer is destroyed by itself.
    QPointer<QTimer> vigia = pruebas::con_la_proxima_modal([&](QWidget* m) {
        abierta = qobject_cast<calculadora*>(m) != nullptr;
        // Closes whatever modal window appeared, so a wrong one fails the check instead of hanging
        // the test.
        static_cast<Ventana*>(m)->cerrar();
    });
    QTest::keyClick(v.desde(), Qt::Key_F3);
    EXPECT_TRUE(abierta);
    // If F3 opened nothing, the timer is still waiting and is removed here; deleting a null
    // pointer does nothing.
    delete vigia.data();
}
