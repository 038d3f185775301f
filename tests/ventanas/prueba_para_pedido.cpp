// La ventana de ajustes: el orden de las columnas escrito al momento en xsistema, la
// condición de clientes rechazada, las cajas con sus selectores de carpeta, el cierre que
// pasa los ajustes a las variables (y el menú que lo sigue) y la página de usuarios.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFocusEvent>
#include <QListWidget>
#include <deque>
#include <filesystem>
#include <fstream>

#include "contexto_prueba.h"
#include "nucleo/hoja_pedido/generacion_columnas.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/ingreso/ingreso.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/tabla.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/mensaje02.h"
#include "ventanas/mensajes/mensaje_amplio.h"
#include "ventanas/mensajes/opcion.h"
#include "ventanas/menu/inicio.h"
#include "ventanas/opciones/caja_ajuste.h"
#include "ventanas/opciones/conectar_opciones.h"
#include "ventanas/opciones/pagina_usuarios.h"
#include "ventanas/opciones/para_pedido.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

// Un solo vigía para todas las ventanas modales de una prueba: a cada una que aparece le
// toca el siguiente paso del guion; lo que dicen las de mensaje y de opción queda anotado.
class Guion {
  public:
    using Paso = std::function<void(QWidget*)>;
    // The timer fires inside the nested event loop that a modal window runs, so steps act on that
    // window while the code that opened it is still blocked. Nothing has to be started by the test
    // itself.
    Guion() {
        vigia_.setInterval(5);
        QObject::connect(&vigia_, &QTimer::timeout, [this] { mirar(); });
        vigia_.start();
    }
    // A step left in the queue means an expected window never appeared, so the test fails even if
    // its own checks passed.
    ~Guion() { EXPECT_TRUE(pasos_.empty()) << "quedaron pasos sin su ventana"; }
    // Steps are used in the order they were queued, one per window. Returning the same object lets
    // a test chain several, as in confirmar().mensaje().
    Guion& luego(Paso p) {
        pasos_.push_back(std::move(p));
        return *this;
    }
    // Pasos de siempre.
    Guion& confirmar() {
        return luego([this](QWidget* m) {
            // An ASSERT in here leaves only this lambda, not the test, and the window then stays
            // open. The question is noted before it is answered.
            auto* o = qobject_cast<opcion*>(m);
            ASSERT_NE(o, nullptr) << m->objectName().toStdString();
            dichos.push_back(o->pregunta()->text());
            o->tick_entrada();
            o->confirmar();
        });
    }
    Guion& negar() {
        // Closes the question without confirming it, which counts as a no. The question still goes
        // into dichos, so a refused one shows up in the final comparison too.
        return luego([this](QWidget* m) {
            auto* o = qobject_cast<opcion*>(m);
            ASSERT_NE(o, nullptr) << m->objectName().toStdString();
            dichos.push_back(o->pregunta()->text());
            o->cerrar();
        });
    }
    Guion& mensaje() {
        return luego([this](QWidget* m) {
            if (auto* v = qobject_cast<mensaje02*>(m))
                dichos.push_back(v->texto()->text());
            else if (auto* a = qobject_cast<mensaje_amplio*>(m))
                dichos.push_back(a->texto()->toPlainText());
            else
                ADD_FAILURE() << "se esperaba un mensaje: " << m->objectName().toStdString();
            static_cast<Ventana*>(m)->cerrar();
        });
    }
    // El selector de carpeta: elige `carpeta`, o cancela si viene vacía.
    Guion& carpeta(const QString& carpeta) {
        // The folder is captured by value because the step runs later, when the argument passed to
        // this method may be gone.
        return luego([this, carpeta](QWidget* m) {
            auto* d = qobject_cast<QFileDialog*>(m);
            ASSERT_NE(d, nullptr) << m->objectName().toStdString();
            // Noted before choosing or cancelling, so a cancelled selector also leaves its entry:
            // title, label and starting folder joined by bars.
            dichos.push_back(d->windowTitle() + "|" + d->labelText(QFileDialog::LookIn) + "|" +
                             d->directory().absolutePath());
            if (carpeta.isEmpty()) {
                d->reject();
                return;
            }
            d->setDirectory(carpeta);
            // accept is a protected slot of QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(d, "accept");
        });
    }
    // What the windows said, in order of appearance. Steps queued directly with luego add nothing
    // here unless they do it themselves.
    QStringList dichos;

  private:
    void mirar() {
        QWidget* m = QApplication::activeModalWidget();
        // A window can still be on top at the next tick, 5 ms later. The property marks it as
        // attended so that it does not use up a second step.
        if (!m || !m->isVisible() || m->property("atendida").toBool()) return;
        m->setProperty("atendida", true);
        // An unexpected window is closed as well as reported; otherwise its modal loop would keep
        // the test waiting.
        if (pasos_.empty()) {
            ADD_FAILURE() << "ventana sin paso: " << m->objectName().toStdString();
            m->close();
            return;
        }
        // The step leaves the queue before it runs, so one that stops early at an ASSERT still
        // counts as used.
        Paso p = std::move(pasos_.front());
        pasos_.pop_front();
        p(m);
    }
    QTimer vigia_;
    std::deque<Paso> pasos_;
};

struct Ajustes : ::testing::Test {
    Ajustes() { nucleo::f_colores(cp.g()); }
    nucleo::Sesion& s() { return *cp.base.sesion; }
    // Escribe en la caja como el usuario y la deja con Intro.
    static void teclear(QLineEdit* caja, const QString& texto) {
        // Real key events are used because setText does not emit textEdited, and Return makes
        // QLineEdit announce that editing finished.
        caja->selectAll();
        caja->del();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    pruebas::ContextoPrueba cp;
};

// La elección del usuario en la lista desplegada.
void elegir(QComboBox* lista, int entrada) {
    // A click on the open list counts as a choice by the user and emits activated, which
    // setCurrentIndex does not. The entry counts from 0, so 3 is the fourth one, Precio.
    lista->showPopup();
    QAbstractItemView* vista = lista->view();
    const QRect r = vista->visualRect(vista->model()->index(entrada, 0));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
}

// The visible text of the six lists; columns are numbered from 1, unlike the entries inside each
// list.
QStringList textos_listas(para_pedido& v) {
    QStringList t;
    for (int k = 1; k <= 6; ++k)
        t << v.columna(k)->currentText();
    return t;
}

}  // namespace

TEST_F(Ajustes, LasColumnasVaciasTomanSuPosicionYElegirIntercambiaEnXsistema) {
    ASSERT_TRUE(nucleo::abrir(s(), "xsistema"));
    auto& t = s().areas.actual();
    tablas::Asignaciones ceros;
    for (const char* c : {"campo1", "campo2", "campo3", "campo4", "campo5", "campo6"})
        ceros.emplace_back(t.indice_obligatorio(c), 0);
    t.actualizar(1, ceros);
    // Closed here so that the window has to open the table by itself, and so that the later check
    // that it is closed speaks of the window.
    nucleo::f_cerrar(s(), "xsistema");
    {
        para_pedido v;
        v.show();
        EXPECT_EQ(textos_listas(v),
                  (QStringList{"Código", "Nombre", "Grupo", "Precio", "Existencia", "Pedido"}));
        elegir(v.columna(1), 3);  // Precio en la A, que mostraba Código
        EXPECT_EQ(textos_listas(v),
                  (QStringList{"Precio", "Nombre", "Grupo", "Código", "Existencia", "Pedido"}));
        EXPECT_EQ(v.property("elvalor").toInt(), 1);
        elegir(v.columna(5), 5);  // Pedido en la E: la F toma Existencia
        EXPECT_EQ(v.property("elvalor").toInt(), 5);
        // La ventana se destruye sin su botón de cerrar: lo elegido ya está en la tabla.
    }
    EXPECT_FALSE(s().areas.abierta("xsistema"));
    // The fields hold codes from 1 to 6 in list order. From 1,2,3,4,5,6, putting Precio (4) in the
    // first gives 4,2,3,1,5,6, and putting Pedido (6) in the fifth gives 4,2,3,1,6,5.
    EXPECT_EQ(nucleo::leer_campos_columnas(s()), (std::array<int, 6>{4, 2, 3, 1, 6, 5}));
}

TEST_F(Ajustes, UnaCondicionRechazadaDejaLaAnteriorYDiceElMotivo) {
    Guion g;
    // Only one message is queued, so the first condition must be accepted in silence: a window for
    // it would use this step and leave the second without one.
    g.mensaje();
    para_pedido v;
    v.show();
    v.paginas()->setCurrentIndex(1);
    teclear(v.filtro(), "vendedor = \"V01\"");
    teclear(v.filtro(), "saldo > 0");
    ASSERT_EQ(g.dichos.size(), 1);
    EXPECT_TRUE(g.dichos[0].contains("no puede llevar el carácter \">\""))
        << g.dichos[0].toStdString();
    EXPECT_EQ(v.filtro()->text(), "vendedor = \"V01\"");
    v.barra()->salida()->click();
    EXPECT_EQ(cp.g().c_filtro, "vendedor = \"V01\"");
}

TEST_F(Ajustes, LosSelectoresDeCarpetaYSusCancelaciones) {
    const QString carpeta = QString::fromStdString(cp.base.carpeta / "hojas");
    std::filesystem::create_directories(carpeta.toStdString());
    Guion g;
    // One step per row of casos, in the same order: choose, cancel, choose, cancel.
    g.carpeta(carpeta).carpeta({}).carpeta(carpeta).carpeta({});
    para_pedido v;
    v.show();
    // Old text in the box shows that the chosen folder replaces it instead of being added to it.
    v.mensa()->setText("viejo/");
    struct Caso {
        QPushButton* boton;
        caja_ajuste* caja;
        QString queda;
    };
    const Caso casos[] = {
        {v.busca_archifis(), v.archifis(), carpeta + "/vdcom.veldra"},
        {v.busca_archifis(), v.archifis(), "vdcom.veldra"},  // cancelar deja el archivo solo
        {v.busca_mensa(), v.mensa(), carpeta + "/"},
        {v.busca_cimagen(), v.cimagen(), ""},  // cancelar vacía la caja
    };
    // The order matters: the second row cancels on the box that the first row has just filled with
    // a full path, and only the file name stays.
    for (const Caso& c : casos) {
        c.boton->click();
        EXPECT_EQ(c.caja->text(), c.queda);
    }
    ASSERT_EQ(g.dichos.size(), 4);
    EXPECT_EQ(g.dichos[0], "Carpeta|Seleccione Carpeta|" + QDir::currentPath());
    v.barra()->salida()->click();
    EXPECT_EQ(cp.g().c_archifis, "vdcom.veldra");
    EXPECT_EQ(cp.g().c_mensa, (carpeta + "/").toStdString());
    EXPECT_EQ(cp.g().c_cimagen, "");
}

TEST_F(Ajustes, EntrarEnUnaCajaSeleccionaTodo) {
    para_pedido v;
    v.show();
    for (caja_ajuste* c : {v.archifis(), v.filtro(), v.usuarios()->nombre()}) {
        c->setText("algo escrito");
        c->setCursorPosition(3);
        // Makes sure nothing is selected beforehand, so the selection checked below can only come
        // from the focus event.
        ASSERT_FALSE(c->hasSelectedText());
        // The event is sent straight to the box, so the test does not depend on the window system
        // giving it the focus.
        QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(c, &entrar);
        EXPECT_EQ(c->selectedText(), c->text()) << c->objectName().toStdString();
    }
}

TEST_F(Ajustes, LaAyudaDeLaBarraPideElManualDeLaVentana) {
    std::ofstream(cp.base.app("ayuda.dbf")) << "";
    QStringList pedidos;
    // The request is only written down here, as name and description, so the test checks what the
    // bar asks for and not the manual itself.
    QObject::connect(&cp.contexto.puertas, &Puertas::manual,
                     [&](const QString& n, const QString& d) { pedidos << n + "|" + d; });
    para_pedido v;
    v.show();
    EXPECT_EQ(v.barra()->Label1()->text(), "PARAMETROS");
    QTest::mouseClick(v.barra()->ayuda(), Qt::LeftButton);
    EXPECT_EQ(pedidos, QStringList{"PARA_PEDIDO|Opciones y Parámetros del Sistema"});
}

TEST_F(Ajustes, AlCerrarLasVariablesCambianYElMenuLasSigueEnUnLatido) {
    const std::string archivo = cp.base.carpeta / "veldra/vdcom.veldra";
    std::filesystem::create_directories(cp.base.carpeta / "veldra");
    std::ofstream(archivo) << "x";
    // The file exists, but the variable points to another path, so the menu must start with its
    // buttons disabled.
    cp.g().c_archifis = "no/esta/vdcom.veldra";
    cp.g().c_filtro = "algo";
    conectar_opciones(cp.contexto);
    inicio m;
    m.show();
    m.al_activarse();
    QMetaObject::invokeMethod(m.Timer1(), "timeout", Qt::DirectConnection);
    EXPECT_FALSE(m.generar()->isEnabled());

    Guion g;
    g.luego([&](QWidget* w) {
        auto* v = qobject_cast<para_pedido*>(w);
        ASSERT_NE(v, nullptr) << w->objectName().toStdString();
        v->archifis()->setFocus();
        v->archifis()->setText(QString::fromStdString(archivo));  // aún sin dejar la caja
        v->barra()->salida()->click();
    });
    m.opciones()->click();  // abre la ventana y espera a que se cierre
    EXPECT_EQ(cp.g().c_archifis, archivo);
    EXPECT_EQ(cp.g().c_filtro, "verdad");  // la condición en blanco: todos los clientes
    // The menu compares again only on a tick, so it is fired by hand instead of waiting for the
    // interval.
    QMetaObject::invokeMethod(m.Timer1(), "timeout", Qt::DirectConnection);
    EXPECT_TRUE(m.generar()->isEnabled());
    EXPECT_TRUE(m.pedido()->isEnabled());
}

TEST_F(Ajustes, LaPaginaDeUsuariosAgregaCambiaYEliminaSinQuitarAlQueEntro) {
    ASSERT_TRUE(nucleo::abrir(s(), "usuario"));
    auto& t = s().areas.actual();
    for (const char* n : {"ANA", "LUIS"})
        t.agregar({{t.indice("nombre"), n},
                   {t.indice("clave"), nucleo::resumir_clave(std::string(n, 1) + "1")}});
    s().areas.cerrar_todas();
    cp.g().c_usuario = "ANA";

    Guion g;
    para_pedido v;
    v.show();
    pagina_usuarios* u = v.usuarios();
    auto nombres = [u] {
        QStringList l;
        for (int i = 0; i < u->lista()->count(); ++i)
            l << u->lista()->item(i)->text();
        return l;
    };
    // Unlike teclear, this does not press Return, so the page must take the text as it stands when
    // a button is clicked.
    auto escribir = [](QLineEdit* c, const QString& texto) {
        c->clear();
        QTest::keyClicks(c, texto);
    };
    auto elegir_usuario = [u](const QString& n) {
        // If the name is not in the list, value(0) gives null and no item ends up current.
        u->lista()->setCurrentItem(u->lista()->findItems(n, Qt::MatchExactly).value(0));
    };
    EXPECT_EQ(nombres(), (QStringList{"ANA", "LUIS"}));

    // Las claves distintas se dicen antes de preguntar nada.
    g.mensaje();
    escribir(u->nombre(), "pedro");
    escribir(u->nueva(), "p1");
    escribir(u->repetida(), "p2");
    u->agregar()->click();
    g.confirmar();
    // Only the repeated key is typed again: the name and the new key must survive the rejected
    // attempt.
    escribir(u->repetida(), "p1");
    u->agregar()->click();
    EXPECT_EQ(nombres(), (QStringList{"ANA", "LUIS", "PEDRO"}));

    elegir_usuario("LUIS");
    // Typed in lower case against a key stored as L1, so the page must not distinguish case here.
    escribir(u->actual(), "l1");
    escribir(u->nueva(), "nueva");
    escribir(u->repetida(), "nueva");
    // Two windows follow a single click: first the question, then the notice that the key was
    // changed.
    g.confirmar().mensaje();
    u->cambiar()->click();

    // For the user who is logged in there is a notice and no question, so a single message step is
    // enough.
    g.mensaje();
    elegir_usuario("ANA");
    u->eliminar()->click();
    g.negar();
    elegir_usuario("PEDRO");
    u->eliminar()->click();
    EXPECT_EQ(nombres(), (QStringList{"ANA", "LUIS", "PEDRO"}));
    g.confirmar();
    // PEDRO is not chosen again: the refused deletion must leave him selected.
    u->eliminar()->click();
    EXPECT_EQ(nombres(), (QStringList{"ANA", "LUIS"}));

    EXPECT_EQ(g.dichos, (QStringList{"LAS DOS CLAVES NO SON IGUALES, escríbala otra vez",
                                     "¿Agrega el usuario PEDRO?", "¿Cambia la contraseña de LUIS?",
                                     "La contraseña de LUIS quedó cambiada.",
                                     "NO SE PUEDE ELIMINAR EL USUARIO QUE ESTÁ EN EL SISTEMA",
                                     "¿Elimina el usuario PEDRO?", "¿Elimina el usuario PEDRO?"}));
    v.barra()->salida()->click();
    // Closing the window must also release the user table, which is looked up by its alias in the
    // session.
    EXPECT_FALSE(s().areas.abierta(s().g.alias_usuario));

    // La entrada acepta la clave nueva y ya no la vieja, ni al eliminado.
    using R = nucleo::Ingreso::Resultado;
    EXPECT_EQ(nucleo::Ingreso(s()).confirmar("LUIS", "NUEVA"), R::aceptado);
    EXPECT_EQ(nucleo::Ingreso(s()).confirmar("LUIS", "L1"), R::clave_invalida);
    // A deleted user gets the same result as a wrong key, not one of its own.
    EXPECT_EQ(nucleo::Ingreso(s()).confirmar("PEDRO", "P1"), R::clave_invalida);
}
