// Las pantallas de inicio con sus controles de verdad: la presentación, la ventana de
// etapas y la pantalla de carga hasta el final de su animación y su cierre, y la secuencia
// entera con la entrada y el menú enchufados, con el marcador de entrada automática y sin
// él (una entrada fallida nunca muestra el menú). Los temporizadores se disparan a mano.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <fstream>

#include "contexto_prueba.h"
#include "nucleo/ingreso/ingreso.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/tabla.h"
#include "ventanas/arranque/entra0.h"
#include "ventanas/arranque/entra1.h"
#include "ventanas/arranque/entra2.h"
#include "ventanas/arranque/secuencia.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

// Dispara el temporizador como lo haría el bucle de eventos.
void disparar(QTimer* t) {
    QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

// Dispara hasta que el temporizador se pare; devuelve cuántas veces (tope: 2000).
int hasta_que_pare(QTimer* t) {
    int n = 0;
    while (t->isActive() && n < 2000) {
        disparar(t);
        ++n;
    }
    return n;
}

QRect pantalla() {
    return QGuiApplication::primaryScreen()->geometry();
}

struct Arranque : ::testing::Test {
    pruebas::ContextoPrueba cp;
};

}  // namespace

TEST_F(Arranque, LaPresentacionDeslizaLasBarrasYSeCierraMedioSegundoDespues) {
    entra0 v;
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::carga);
    EXPECT_TRUE(v.Timer1()->isActive());
    EXPECT_EQ(v.Timer1()->interval(), 15);
    emit v.activada();  // con el foco, más despacio
    EXPECT_EQ(v.Timer1()->interval(), 50);
    v.show();

    disparar(v.Timer1());
    EXPECT_EQ(v.barra(1)->x(), 400);
    EXPECT_EQ(v.barra(10)->x(), 40);
    EXPECT_TRUE(v.sigue());
    // La décima sale del borde izquierdo: 10 tics la llevan al tope, el siguiente no mueve
    // ninguna y para la animación.
    EXPECT_EQ(1 + hasta_que_pare(v.Timer1()), 11);
    EXPECT_FALSE(v.sigue());
    EXPECT_EQ(v.letoca(), 11);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(v.barra(i)->x(), 400) << i;
    EXPECT_TRUE(v.cierre()->isActive());
    EXPECT_TRUE(v.cierre()->isSingleShot());
    EXPECT_EQ(v.cierre()->interval(), 500);
    EXPECT_TRUE(v.isVisible());
    disparar(v.cierre());
    EXPECT_FALSE(v.isVisible());
}

TEST_F(Arranque, LaBienvenidaApareceDelNegroAlBlancoEn52TicsYLuegoElActivador) {
    entra1 v;
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::carga);
    EXPECT_EQ(v.geometry(), pantalla());
    EXPECT_EQ(v.cambiacolor()->interval(), 30);
    EXPECT_TRUE(v.cambiacolor()->isActive());
    EXPECT_FALSE(v.activador()->isActive());
    // Una instalación nueva trae el diccionario con la bienvenida.
    EXPECT_EQ(v.bienvenida()->text(), "¡Bienvenido!\nPedidos VELDRA\nv1.6 - 22.Feb.2024");

    std::vector<int> grises;
    while (v.cambiacolor()->isActive() && grises.size() < 100) {
        disparar(v.cambiacolor());
        grises.push_back(v.bienvenida()->palette().color(QPalette::WindowText).red());
    }
    ASSERT_EQ(grises.size(), 52u);
    for (size_t i = 0; i < grises.size(); ++i)
        EXPECT_EQ(grises[i], static_cast<int>(5 * i)) << i;
    const QColor final = v.bienvenida()->palette().color(QPalette::WindowText);
    EXPECT_EQ(final, QColor(255, 255, 255));
    EXPECT_TRUE(v.activador()->isActive());
    EXPECT_EQ(v.activador()->interval(), 500);
}

TEST_F(Arranque, SinFraseLaBienvenidaEsElProgramaYLaVersion) {
    ASSERT_TRUE(nucleo::abrir(*cp.base.sesion, "xidioma"));
    auto& t = cp.base.sesion->areas.tabla("xidioma");
    t.actualizar(1, {{t.indice_obligatorio("idioma"), "no-existe.txt"}});
    cp.base.sesion->areas.cerrar_todas();
    entra1 v;
    EXPECT_EQ(v.bienvenida()->text(), "Pedidos VELDRA\nv1.6 - 22.Feb.2024");
}

TEST_F(Arranque, LaCargaSubeLosTitulosEnsanchaLaBarraSeDesvaneceYDejaLaEtapaDos) {
    cp.g().la_etapa = nucleo::etapa::carga;
    entra2 v;
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::trabajando);
    EXPECT_EQ(v.geometry(), pantalla());
    const QRect im = v.Image1()->geometry();
    // El grupo, centrado en la pantalla.
    EXPECT_LE(std::abs(im.center().x() - v.width() / 2), 1);
    EXPECT_EQ(v.presenta1()->y(), im.top());
    EXPECT_EQ(v.presenta2()->geometry().bottom(), im.bottom());
    EXPECT_EQ(v.presenta1()->text(), "** PEDIDOS VELDRA **\nv1.6 - 22.Feb.2024");
    EXPECT_EQ(v.presenta2()->text(), "Versión: v1.6 - 22.Feb.2024\nDiseñado por:\n Talvoria");
    EXPECT_EQ(v.mensaje()->text(), "Cargando el Sistema...");
    EXPECT_EQ(v.mostrarbox()->interval(), 20);
    v.show();
    EXPECT_FALSE(v.mensaje()->isVisible());
    EXPECT_FALSE(v.barra()->isVisible());

    // Primera fase: de 2 en 2 hasta que el título quede 80 píxeles sobre el dibujo y los
    // créditos bajo él; el tic siguiente pasa a la segunda.
    int tics = 0;
    while (!v.mensaje()->isVisible() && tics < 500) {
        disparar(v.mostrarbox());
        ++tics;
    }
    EXPECT_EQ(tics, 80 / 2 + 1);
    EXPECT_EQ(im.top() - v.presenta1()->y(), 80);
    EXPECT_EQ(v.presenta2()->y(), im.bottom() + 1);
    EXPECT_TRUE(v.barra()->isVisible());
    EXPECT_TRUE(v.marco()->isVisible());
    EXPECT_EQ(v.mostrarbox()->interval(), 8);
    EXPECT_EQ(v.barra()->width(), 0);

    // Segunda fase: de 4 en 4 hasta 316.
    EXPECT_EQ(hasta_que_pare(v.mostrarbox()), 316 / 4);
    EXPECT_EQ(v.barra()->width(), 316);
    EXPECT_EQ(v.Image1()->geometry(), im);  // el dibujo no se mueve
    EXPECT_TRUE(v.desvanecido()->isActive());
    EXPECT_EQ(v.desvanecido()->interval(), 30);
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::trabajando);

    hasta_que_pare(v.desvanecido());
    EXPECT_LT(v.opacidad(), 10);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(cp.g().la_etapa, nucleo::etapa::ingreso);
}

namespace {

// Lleva la secuencia sin esperar: en cada vuelta del bucle de eventos dispara a mano los
// temporizadores de la ventana modal de encima. El activador se dispara desde la cola,
// no desde aquí: abre ventanas modales, y este temporizador no vuelve a saltar mientras
// su manejador no acabe. Tras demasiadas vueltas cierra lo que haya y la prueba falla.
class Piloto {
  public:
    Piloto() {
        t_.setInterval(0);
        QObject::connect(&t_, &QTimer::timeout, [this] { paso(); });
        t_.start();
    }
    QStringList vistas;  // las ventanas de la secuencia, en el orden en que aparecieron

  private:
    void anotar(QWidget* m) {
        if (vistas.isEmpty() || vistas.back() != m->objectName()) vistas << m->objectName();
    }
    void paso() {
        if (++vueltas_ > 200000) {
            ADD_FAILURE() << "la secuencia no acaba";
            t_.stop();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        anotar(m);
        if (auto* v = qobject_cast<entra0*>(m)) {
            hasta_que_pare(v->Timer1());
            disparar(v->cierre());
        } else if (auto* v = qobject_cast<entra2*>(m)) {
            hasta_que_pare(v->mostrarbox());
            hasta_que_pare(v->desvanecido());
        } else if (auto* v = qobject_cast<entra1*>(m)) {
            hasta_que_pare(v->cambiacolor());
            if (v->activador()->isActive())
                QTimer::singleShot(0, v, [v] { disparar(v->activador()); });
        }
    }
    QTimer t_;
    int vueltas_ = 0;
};

}  // namespace

TEST_F(Arranque, LaSecuenciaEnteraLlegaAlMenuSoloConUnUsuario) {
    enum class Entrada { acepta, falla, automatica, sin_ventana };
    struct Caso {
        bool marcador;
        Entrada entrada;
        bool menu;
    };
    const Caso casos[] = {
        {false, Entrada::acepta, true},    {false, Entrada::falla, false},
        {true, Entrada::automatica, true},  // sin pedir la clave
        {true, Entrada::falla, false},     {false, Entrada::sin_ventana, false},
    };
    for (const auto& c : casos) {
        pruebas::ContextoPrueba p;
        auto& s = *p.base.sesion;
        if (c.marcador) std::ofstream(p.base.app(nucleo::archivo_entrada_automatica)) << "";
        int entradas = 0, menus = 0, salidas = 0;
        bool automatico_visto = false;
        int etapa_al_entrar = -1;
        QString encima_al_entrar;
        Secuencia sec;
        if (c.entrada != Entrada::sin_ventana)
            sec.abrir_seguridad = [&](bool automatico) {
                ++entradas;
                automatico_visto = automatico;
                etapa_al_entrar = s.g.la_etapa;
                if (QWidget* m = QApplication::activeModalWidget())
                    encima_al_entrar = m->objectName();
                if (c.entrada == Entrada::automatica) {
                    nucleo::nombres_usuarios(s);
                    return automatico && nucleo::entrada_automatica(s);
                }
                return c.entrada == Entrada::acepta;
            };
        sec.abrir_menu = [&] {
            ++menus;
            EXPECT_EQ(s.g.la_etapa, nucleo::etapa::menu);
            EXPECT_FALSE(s.g.swsalida);
        };
        sec.salida_sistema = [&] {
            ++salidas;
            EXPECT_TRUE(s.g.swsalida);
        };
        Piloto piloto;
        const nucleo::FinArranque fin = arrancar(sec);

        SCOPED_TRACE(::testing::Message() << c.marcador << " " << static_cast<int>(c.entrada));
        EXPECT_EQ(piloto.vistas, (QStringList{"entra0", "entra1", "entra2", "entra1"}));
        EXPECT_EQ(entradas, c.entrada == Entrada::sin_ventana ? 0 : 1);
        if (entradas) {
            EXPECT_EQ(automatico_visto, c.marcador);
            EXPECT_EQ(etapa_al_entrar, nucleo::etapa::ingreso);  // la carga ya se cerró
            EXPECT_EQ(encima_al_entrar, "entra1");
        }
        EXPECT_EQ(menus, c.menu ? 1 : 0);
        EXPECT_EQ(salidas, c.menu ? 0 : 1);
        EXPECT_EQ(fin, c.menu ? nucleo::FinArranque::menu : nucleo::FinArranque::salida);
        EXPECT_EQ(s.g.la_etapa, c.menu ? nucleo::etapa::menu : nucleo::etapa::salida);
        if (c.entrada == Entrada::automatica) {
            EXPECT_EQ(s.g.c_usuario, "USUARIO INICIAL");
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(Arranque, SinSalidaPropiaSaleConLaDelContexto) {
    Piloto piloto;
    EXPECT_EQ(arrancar({}), nucleo::FinArranque::salida);
    EXPECT_EQ(cp.salidas, 1);
    EXPECT_TRUE(cp.g().swsalida);
}
