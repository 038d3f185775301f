// El menú principal: los botones que siguen al archivo de empresas, Esc y los botones que
// llevan a la salida, la cortina del foco (no con F3), el reloj y su panel, y las puertas
// de los tres botones.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <filesystem>
#include <fstream>

#include "contexto_prueba.h"
#include "ventanas/controles/boton_duda.h"
#include "ventanas/controles/fechahora.h"
#include "ventanas/controles/titulo.h"
#include "ventanas/menu/inicio.h"
#include "ventanas/menu/salida.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

struct Menu : ::testing::Test {
    Menu() {
        nucleo::f_colores(cp.g());
        cp.contexto.salida = [this] { ventanas::salida(cp.contexto); };
        archivo = cp.base.carpeta / "veldra/vdcom.veldra";
        std::filesystem::create_directories(cp.base.carpeta / "veldra");
        cp.g().c_archifis = archivo;
        cp.g().mi_empresa = "  Distribuidora Ejemplo, C.A.  ";
    }
    pruebas::ContextoPrueba cp;
    std::string archivo;
};

void disparar(QTimer* t) {
    ASSERT_TRUE(QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection));
}

// El nombre de la próxima ventana modal que se abra durante `accion`, cerrada en cuanto
// aparece; "" si no se abrió ninguna.
QString ventana_abierta(const std::function<void()>& accion) {
    QString nombre;
    QPointer<QTimer> vigia = pruebas::con_la_proxima_modal([&](QWidget* m) {
        nombre = m->objectName();
        if (auto* v = qobject_cast<Ventana*>(m))
            v->cerrar();
        else
            m->close();
    });
    accion();
    // La salida y el diagrama abren su bucle dentro de la acción; si nada se abrió, que el
    // vigía no quede para otra prueba.
    delete vigia.data();
    return nombre;
}

}  // namespace

TEST_F(Menu, LaVentanaYSusTextos) {
    inicio m;
    EXPECT_EQ(m.windowTitle(), "Pedidos VELDRA v1.6 - 22.Feb.2024");
    EXPECT_EQ(m.empresa()->text(), "Distribuidora Ejemplo, C.A.");
    EXPECT_EQ(m.generar()->text(), "&1. Generar XLS para Clientes/Vendedores");
    EXPECT_EQ(m.pedido()->text(), "  &2. Crear el Pedido en Veldra");
    EXPECT_EQ(m.opciones()->text(), "&3. Opciones y Parámetros del Sistema");
    EXPECT_EQ(m.fechahora1()->Label1()->text(), "F3=Calculadora, (ESC)=Salir");
    m.showNormal();
    m.resize(500, 400);
    EXPECT_GE(m.width(), 980);
    EXPECT_GE(m.height(), 660);
}

TEST_F(Menu, LosBotonesSiguenAlArchivoDeEmpresasEnUnLatido) {
    cp.g().swsalida = true;  // cargar el menú lo pone en falso
    inicio m;
    EXPECT_FALSE(cp.g().swsalida);
    m.show();
    EXPECT_EQ(m.estatus()->text(),
              "Verificando Conexión con el Sistema VELDRA\nUn momento por favor...");
    EXPECT_TRUE(m.generar()->isEnabled() && m.pedido()->isEnabled());

    // Mostrar el contenido arranca la comprobación cada 300 ms.
    m.al_activarse();
    EXPECT_EQ(m.Timer1()->interval(), 300);
    EXPECT_TRUE(m.Timer1()->isActive());

    struct Paso {
        bool existe;
        const char* estatus;
    };
    for (const Paso& p : {Paso{false, "Conectar la Carpeta de VELDRA\npor favor..."},
                          Paso{true, "Sistema VeldraNet Conectado\nPuede crear Pedidos"},
                          Paso{false, "Conectar la Carpeta de VELDRA\npor favor..."}}) {
        if (p.existe)
            std::ofstream(archivo) << "x";
        else
            std::filesystem::remove(archivo);
        disparar(m.Timer1());
        EXPECT_EQ(m.estatus()->text(), p.estatus);
        EXPECT_EQ(m.generar()->isEnabled(), p.existe);
        EXPECT_EQ(m.pedido()->isEnabled(), p.existe);
        EXPECT_TRUE(m.opciones()->isEnabled());
    }
}

TEST_F(Menu, EscYLosBotonesDeSalirAbrenLaSalida) {
    inicio m;
    m.show();
    m.al_activarse();
    EXPECT_EQ(ventana_abierta([&] { QTest::keyClick(m.generar(), Qt::Key_Escape); }), "salida2");
    EXPECT_EQ(ventana_abierta([&] { m.SALIR()->click(); }), "salida2");
    EXPECT_EQ(ventana_abierta([&] { m.Titulo1()->Image4()->click(); }), "salida2");
    EXPECT_TRUE(m.isVisible()) << "cerrar la salida sin confirmar deja el menú";
}

TEST_F(Menu, LosBotonesAbrenSuPuertaYNadaSeRompeSinRespuesta) {
    std::ofstream(archivo) << "x";
    inicio m;
    m.show();
    m.al_activarse();
    disparar(m.Timer1());
    // Sin nadie que responda, el clic no hace nada.
    m.generar()->click();
    int hoja = 0, pedido = 0, opciones = 0;
    QObject::connect(&cp.contexto.puertas, &Puertas::hoja_pedido, [&] { ++hoja; });
    QObject::connect(&cp.contexto.puertas, &Puertas::pedido, [&] { ++pedido; });
    QObject::connect(&cp.contexto.puertas, &Puertas::opciones, [&] { ++opciones; });
    m.generar()->click();
    QTest::keyClick(&m, Qt::Key_2);
    QTest::keyClick(&m, Qt::Key_3);
    EXPECT_EQ(hoja, 1);
    EXPECT_EQ(pedido, 1);
    EXPECT_EQ(opciones, 1);
    // Desconectado, la tecla del botón deshabilitado no abre nada.
    std::filesystem::remove(archivo);
    disparar(m.Timer1());
    QTest::keyClick(&m, Qt::Key_1);
    EXPECT_EQ(hoja, 1);
}

TEST_F(Menu, LaCortinaTapaAlPerderElFocoSalvoConF3) {
    inicio m;
    m.show();
    m.al_activarse();
    // F3: la calculadora se abre sin tapar el menú.
    QTest::keyClick(&m, Qt::Key_F3);
    m.perder_foco();
    EXPECT_TRUE(m.fondo()->isHidden());
    EXPECT_FALSE(m.Titulo1()->Image4()->isVisible()) << "los botones de ventana se ocultan igual";
    m.al_activarse();
    EXPECT_TRUE(m.Titulo1()->Image4()->isVisible());

    // Otra ventana delante: la cortina tapa todo y swsalir vuelve a falso.
    cp.g().swsalir = true;
    QTest::keyClick(&m, Qt::Key_A);
    m.perder_foco();
    EXPECT_FALSE(cp.g().swsalir);
    EXPECT_FALSE(m.fondo()->isHidden());
    EXPECT_EQ(m.fondo()->geometry(), m.rect());

    // Al volver, la clase es el segundo del día módulo 7 (10:30:00 da 0: el alto encoge).
    m.al_activarse();
    EXPECT_EQ(m.modofondo(), 0);
    EXPECT_TRUE(m.reducefondo()->isActive());
    EXPECT_EQ(m.reducefondo()->interval(), 30);
    disparar(m.reducefondo());
    EXPECT_EQ(m.porfondo(), 85);
    EXPECT_EQ(m.fondo()->height(), m.height() * 85 / 100);
    EXPECT_EQ(m.fondo()->width(), m.width());
    int ticks = 1;
    while (m.reducefondo()->isActive() && ticks < 20) {
        disparar(m.reducefondo());
        ++ticks;
    }
    EXPECT_EQ(ticks, 8);
    EXPECT_TRUE(m.fondo()->isHidden());
    EXPECT_TRUE(m.horaverde()->isActive());
}

TEST_F(Menu, ConLaSalidaConfirmadaSeCierraAlVolverseActiva) {
    inicio m;
    m.show();
    cp.g().swsalir = true;
    m.al_activarse();
    EXPECT_FALSE(m.isVisible());
}

TEST_F(Menu, ElRelojYSuPanelQueSeVa) {
    cp.hora = QDateTime(QDate(2026, 12, 22), QTime(14, 50, 12));
    inicio m;
    m.show();
    m.al_activarse();
    EXPECT_EQ(m.Label1()->text(), "02:50");
    cp.hora = QDateTime(QDate(2026, 12, 22), QTime(0, 7, 0));
    disparar(m.horaverde());
    EXPECT_EQ(m.Label1()->text(), "12:07");

    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(m.Label1(), &entra);
    ASSERT_TRUE(m.fechahora1()->isVisible());
    EXPECT_EQ(m.fechahora1()->geometry(),
              QRect(m.width() - m.anchofh(), m.height() - m.altofh(), m.anchofh(), m.altofh()));
    QEvent sale(QEvent::Leave);
    QApplication::sendEvent(m.Label1(), &sale);
    EXPECT_EQ(m.ocultafh()->interval(), 200);
    const int x0 = m.fechahora1()->x();
    disparar(m.ocultafh());
    EXPECT_EQ(m.fechahora1()->x(), x0 + 55);
    EXPECT_EQ(m.ocultafh()->interval(), 5);
    for (int i = 0; i < 50 && m.ocultafh()->isActive(); ++i)
        disparar(m.ocultafh());
    EXPECT_FALSE(m.ocultafh()->isActive());
    EXPECT_GE(m.fechahora1()->x(), m.width());
}

TEST_F(Menu, LaBombillaAbreElPasoAPaso) {
    inicio m;
    m.show();
    EXPECT_EQ(ventana_abierta([&] { m.Boton_duda1()->duda()->click(); }), "diagrama");
}

TEST_F(Menu, CadaBotonSeVuelveBlancoBajoElPuntero) {
    inicio m;
    m.show();
    for (QPushButton* b : {m.generar(), m.pedido(), m.opciones()}) {
        const QString normal = b->styleSheet();
        QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(b, &entra);
        EXPECT_TRUE(b->styleSheet().contains("background: white")) << b->objectName().toStdString();
        QEvent sale(QEvent::Leave);
        QApplication::sendEvent(b, &sale);
        EXPECT_EQ(b->styleSheet(), normal) << b->objectName().toStdString();
    }
}
