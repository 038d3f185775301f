// El menú de cambio de módulo: la marca de los módulos ya abiertos, el permiso de cada
// módulo (negadas), traer de vuelta una ventana ya abierta en lugar de abrirla otra vez, el
// módulo que este equipo no tiene y la vuelta a la ventana de origen sin elegir.

#include <gtest/gtest.h>

#include "contexto_prueba.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/tabla.h"
#include "ventanas/herramientas/conectar_ayuda.h"
#include "ventanas/herramientas/menu_cambio.h"
#include "ventanas/mensajes/mensaje02.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

struct MenuCambio : ::testing::Test {
    MenuCambio() {
        nucleo::f_colores(cp.g());
        conectar_ayuda(cp.contexto);
        cp.g().c_usuario = "ANA";
        // ANA no puede entrar a compras.
        nucleo::abrir(*cp.base.sesion, "negadas");
        auto& t = cp.base.sesion->areas.actual();
        t.agregar({{t.indice("usuario"), std::string("ANA")},
                   {t.indice("ventana"), std::string("menu_compras")},
                   {t.indice("sinacceso"), true}});
        cp.base.sesion->areas.cerrar_todas();
        origen.setObjectName("para_pedido");
    }
    pruebas::ContextoPrueba cp;
    QWidget origen;  // la ventana que se dejó, oculta por su barra
};

// Lo que aparece sobre el menú mientras se usa o al cerrarse: los cuadros y los avisos,
// contestados en cuanto aparecen. `accion` actúa sobre el menú cada vez que el vigía lo ve
// arriba (con el número de la vez); un cuadro que abra la propia acción necesita su propio
// vigía, porque un temporizador no vuelve a dispararse dentro de su propio latido.
struct Uso {
    QStringList avisos;
    int pasos = 0;
};

Uso usar(const QString& origen, const std::function<void(menu_cambio*, int)>& accion) {
    Uso u;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* caja = qobject_cast<QMessageBox*>(m); caja && caja->isVisible()) {
            u.avisos << caja->windowTitle() + "|" + caja->text();
            caja->button(QMessageBox::Ok)->click();
        } else if (auto* aviso = qobject_cast<mensaje02*>(m); aviso && aviso->isVisible()) {
            u.avisos << aviso->texto()->text();
            aviso->cerrar();
        } else if (auto* v = qobject_cast<menu_cambio*>(m); v && v->isVisible()) {
            if (u.pasos > 50) {
                ADD_FAILURE() << "el menú no se cerró";
                v->cerrar();
            }
            accion(v, u.pasos++);
        }
    });
    vigia.start();
    emit contexto().puertas.menu_cambio(origen);
    return u;
}

TEST_F(MenuCambio, MarcaLosModulosQueQuedaronAbiertos) {
    cp.g().c_ventanas = "PARA_PEDIDO,MENU_VENTAS";
    menu_cambio m("para_pedido");
    EXPECT_EQ(m.ventanas_dejadas()->text(), "PARA_PEDIDO,MENU_VENTAS");
    EXPECT_EQ(m.botones().size(), 6);
    for (QPushButton* b : m.botones())
        EXPECT_EQ(menu_cambio::marcado(b), b == m.boton("menu_ventas")) << b->text().toStdString();
}

TEST_F(MenuCambio, SinElegirVuelveLaVentanaDeOrigen) {
    for (auto salir : std::vector<std::function<void(menu_cambio*)>>{
             [](menu_cambio* v) { v->cerrar_todo()->click(); },
             [](menu_cambio* v) { QTest::keyClick(v, Qt::Key_Escape); }}) {
        origen.hide();
        Uso u = usar("para_pedido", [&](menu_cambio* v, int) { salir(v); });
        EXPECT_TRUE(u.avisos.isEmpty());
        EXPECT_TRUE(origen.isVisible());
    }
}

TEST_F(MenuCambio, UnModuloNegadoAvisaYElMenuSigueAbierto) {
    origen.hide();
    bool abierto_tras_aviso = false;
    QString aviso;
    Uso u = usar("para_pedido", [&](menu_cambio* v, int paso) {
        if (paso != 0) return;
        // El cuadro se abre dentro de este mismo latido del vigía: lo contesta otro.
        pruebas::con_la_proxima_modal([&](QWidget* m) {
            auto* caja = qobject_cast<QMessageBox*>(m);
            ASSERT_NE(caja, nullptr);
            aviso = caja->windowTitle() + "|" + caja->text();
            caja->button(QMessageBox::Ok)->click();
        });
        v->boton("menu_compras")->click();
        abierto_tras_aviso = v->isVisible();
        v->cerrar_todo()->click();
    });
    EXPECT_TRUE(abierto_tras_aviso);
    EXPECT_EQ(aviso, "Aviso del Sistema|No autorizado...");
    EXPECT_TRUE(u.avisos.isEmpty());
    EXPECT_TRUE(origen.isVisible());
}

TEST_F(MenuCambio, UnModuloYaAbiertoSeTraeEnVezDeAbrirseOtraVez) {
    cp.g().c_ventanas = "PARA_PEDIDO,MENU_VENTAS";
    QWidget ventas;
    ventas.setObjectName("menu_ventas");
    origen.hide();
    Uso u = usar("para_pedido", [](menu_cambio* v, int) { v->boton("menu_ventas")->click(); });
    EXPECT_TRUE(u.avisos.isEmpty());
    EXPECT_TRUE(ventas.isVisible());
    EXPECT_FALSE(origen.isVisible());
}

TEST_F(MenuCambio, UnModuloQueEsteEquipoNoTieneSeDiceYSeVuelveAlOrigen) {
    cp.g().c_ventanas = "PARA_PEDIDO";
    origen.hide();
    Uso u = usar("para_pedido", [](menu_cambio* v, int) { v->boton("menu_bancos")->click(); });
    EXPECT_EQ(u.avisos, QStringList{"Módulo no instalado en este equipo"});
    EXPECT_TRUE(origen.isVisible());
    // El permiso del módulo quedó en las banderas del usuario (sin registro: todo se puede).
    EXPECT_FALSE(cp.g().c__noborrar);
}

}  // namespace
