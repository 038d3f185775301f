// buscar3 y busca con sus controles de verdad: lo que muestran al abrir, la espera de 300 ms
// tras la última tecla (con el reloj fijo y el temporizador disparado a mano), las maneras
// de elegir y de cerrar sin nada, la lista vacía y lo que queda abierto del origen.

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "contexto_prueba.h"
#include "nucleo/comun/etiquetas.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/tabla.h"
#include "ventanas/busquedas/cuadro_buscar.h"
#include "ventanas/busquedas/ventana_busqueda.h"
#include "ventanas/controles/titulo_ventana.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

void disparar(QTimer* t) {
    QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

// Artículos con acentos, una Ñ (que por códigos de carácter va tras la Z) y códigos más
// cortos que su campo: lo devuelto lleva los blancos del ancho.
struct Articulos : ::testing::Test {
    void SetUp() override {
        auto t = tablas::Tabla::crear(
            cp.base.carpeta / "vdctainv.dbf",
            {{"codart", 'C', 10}, {"nomart", 'C', 30}, {"precio_a", 'N', 14, 2}});
        const struct {
            const char* codigo;
            const char* nombre;
            double precio;
        } filas[] = {
            {"0000101", "Café molido 250 g", 3.5}, {"0000102", "Panadería fina", 1234567.891},
            {"0000103", "Azúcar refinada", 1.2},   {"0000104", "Ñame", 2},
            {"0000105", "Pingüino helado", 0.5},
        };
        for (const auto& f : filas)
            t->agregar({{0, f.codigo}, {1, f.nombre}, {2, f.precio}});
    }
    void abrir_origen() {
        nucleo::f_selecciona(*cp.base.sesion, cp.base.carpeta / "vdctainv.dbf", "archi0");
    }
    std::unique_ptr<buscar3> abrir_buscar3() {
        abrir_origen();
        auto v = std::make_unique<buscar3>(
            QString::fromStdString(nucleo::cadenas::busqueda_articulos()));
        v->show();
        return v;
    }
    QString celda(ventana_busqueda& v, int fila, int columna) {
        auto* m = v.grdBusqueda()->model();
        return m->data(m->index(fila, columna)).toString();
    }
    void clic(ventana_busqueda& v, int fila) {
        QTableView* g = v.grdBusqueda();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(fila, 0)).center());
    }
    bool origen_abierto() { return cp.base.sesion->areas.abierta("archi0"); }

    pruebas::ContextoPrueba cp;
};

TEST_F(Articulos, Buscar3AbreConSuTituloSusColumnasYSuOrden) {
    auto v = abrir_buscar3();
    EXPECT_EQ(v->barra()->Label1()->text(), "Artículos de Almacén");
    EXPECT_EQ(v->lblBuscar()->text(), "Buscar Código/Nombre Artículo");
    auto* m = v->grdBusqueda()->model();
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Precio A");
    // Por nombre, en mayúsculas las dos primeras columnas, la tercera con la máscara.
    const QStringList nombres = {"AZÚCAR REFINADA", "CAFÉ MOLIDO 250 G", "PANADERÍA FINA",
                                 "PINGÜINO HELADO", "ÑAME"};
    ASSERT_EQ(m->rowCount(), nombres.size());
    for (int i = 0; i < nombres.size(); ++i)
        EXPECT_EQ(celda(*v, i, 1), nombres[i]) << i;
    EXPECT_EQ(celda(*v, 2, 2).trimmed(), "1,234,567.89");
    EXPECT_EQ(celda(*v, 0, 0), "0000103");
    // Solo lectura y columnas fijas.
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    QHeaderView* h = v->grdBusqueda()->horizontalHeader();
    EXPECT_FALSE(h->sectionsMovable());
    EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(v->grdBusqueda()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(v->grdBusqueda()->currentIndex().row(), 0);
    EXPECT_EQ(v->Seleccionar()->shortcut(), QKeySequence("Alt+S"));
    // Al volver al cuadro, lo escrito queda seleccionado: la próxima tecla lo reemplaza.
    v->buscar()->setText("CAFE");
    v->buscar()->deselect();
    QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);  // con Tab, Qt ya lo hace
    QCoreApplication::sendEvent(v->buscar(), &entra);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->buscar()->selectedText(), "CAFE");
    // Mientras está abierta, la barra de cualquier ventana no ofrece cambiar de módulo.
    EXPECT_TRUE(cp.g().en__buscando);
    v.reset();
    EXPECT_FALSE(cp.g().en__buscando);
}

// Cuatro teclas con 200 ms entre una y otra dan una sola búsqueda, 300 ms después de la
// última, con todo lo escrito. Escribir sin tilde halla la palabra con tilde.
TEST_F(Articulos, LaBusquedaEsperaTrescientosMsTrasLaUltimaTecla) {
    auto v = abrir_buscar3();
    QSignalSpy listados(v->grdBusqueda()->model(), &QAbstractItemModel::modelReset);
    const QDateTime inicio = cp.hora;
    for (char letra : std::string("cafe")) {
        QTest::keyClick(v->buscar(), letra);
        EXPECT_TRUE(v->Timer1()->isActive());
        cp.hora = cp.hora.addMSecs(200);
    }
    EXPECT_EQ(v->buscar()->text(), "CAFE");
    // La última tecla fue a los 600 ms: a los 700 o a los 800 aún no se busca.
    for (int ms : {700, 800}) {
        cp.hora = inicio.addMSecs(ms);
        disparar(v->Timer1());
        EXPECT_EQ(listados.count(), 0) << ms;
        EXPECT_TRUE(v->Timer1()->isActive()) << ms;
    }
    cp.hora = inicio.addMSecs(900);
    disparar(v->Timer1());
    EXPECT_EQ(listados.count(), 1);
    EXPECT_FALSE(v->Timer1()->isActive());
    ASSERT_EQ(v->grdBusqueda()->model()->rowCount(), 1);
    EXPECT_EQ(celda(*v, 0, 1), "CAFÉ MOLIDO 250 G");

    // Solo blancos: vuelve a listar todo.
    v->buscar()->setText("   ");
    cp.hora = cp.hora.addMSecs(300);
    disparar(v->Timer1());
    EXPECT_EQ(v->grdBusqueda()->model()->rowCount(), 5);
}

// Cada manera de acabar, desde la ventana recién abierta (la fila actual es la primera,
// AZÚCAR). Enter y el doble clic eligen y cierran; un clic elige y otro sobre la misma
// confirma; Esc y la "X" cierran sin nada aunque hubiera algo elegido.
TEST_F(Articulos, CadaManeraDeCerrarDevuelveLoSuyo) {
    struct Caso {
        const char* que;
        std::function<void(Articulos&, buscar3&)> hacer;
        QString devuelto;
    };
    const QString azucar = "0000103   ", cafe = "0000101   ", panaderia = "0000102   ";
    const Caso casos[] = {
        {"Enter en el cuadro",
         [](Articulos&, buscar3& v) { QTest::keyClick(v.buscar(), Qt::Key_Return); }, azucar},
        {"flecha abajo y Enter",
         [](Articulos&, buscar3& v) {
             QTest::keyClick(v.buscar(), Qt::Key_Down);
             QTest::keyClick(v.grdBusqueda(), Qt::Key_Enter);
         },
         cafe},
        {"doble clic",
         [](Articulos&, buscar3& v) {
             // Como llega de verdad: pulsar y soltar, el doble clic y soltar.
             QTableView* g = v.grdBusqueda();
             const QPoint p = g->visualRect(g->model()->index(2, 0)).center();
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, p);
         },
         panaderia},
        {"clic A, clic B, clic B",
         [](Articulos& a, buscar3& v) {
             a.clic(v, 0);
             a.clic(v, 1);
             EXPECT_TRUE(v.isVisible());
             a.clic(v, 1);
         },
         cafe},
        {"clic y Seleccionar",
         [](Articulos& a, buscar3& v) {
             a.clic(v, 2);
             v.Seleccionar()->click();
         },
         panaderia},
        {"Seleccionar sin elegir", [](Articulos&, buscar3& v) { v.Seleccionar()->click(); }, ""},
        {"clic y Esc",
         [](Articulos& a, buscar3& v) {
             a.clic(v, 1);
             QTest::keyClick(v.grdBusqueda(), Qt::Key_Escape);
         },
         ""},
        {"clic y la X",
         [](Articulos& a, buscar3& v) {
             a.clic(v, 1);
             v.barra()->salida()->click();
         },
         ""},
    };
    for (const auto& c : casos) {
        auto v = abrir_buscar3();
        c.hacer(*this, *v);
        EXPECT_FALSE(v->isVisible()) << c.que;
        EXPECT_EQ(v->valor(), c.devuelto) << c.que;
        EXPECT_FALSE(origen_abierto()) << c.que << ": buscar3 cierra el origen";
    }
}

TEST_F(Articulos, SinFilasEnterNoHaceNadaYEscDevuelveNada) {
    auto v = abrir_buscar3();
    v->buscar()->setText("XYZ");
    cp.hora = cp.hora.addMSecs(300);
    disparar(v->Timer1());
    EXPECT_EQ(v->grdBusqueda()->model()->rowCount(), 0);
    EXPECT_EQ(v->lblFilas()->text(), "Ninguna fila contiene «XYZ».");
    QTest::keyClick(v->buscar(), Qt::Key_Return);
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(v->buscar(), Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->valor(), "");
}

TEST_F(Articulos, ConLaTablaVaciaNoHayNadaQueListar) {
    cp.base.sesion->areas.cerrar_todas();
    std::filesystem::remove(cp.base.carpeta / "vdctainv.dbf");
    tablas::Tabla::crear(cp.base.carpeta / "vdctainv.dbf",
                         {{"codart", 'C', 10}, {"nomart", 'C', 30}, {"precio_a", 'N', 14, 2}});
    auto v = abrir_buscar3();
    EXPECT_EQ(v->grdBusqueda()->model()->rowCount(), 0);
    EXPECT_EQ(v->lblFilas()->text(), "No hay nada que listar.");
    v->Seleccionar()->click();
    EXPECT_EQ(v->valor(), "");
}

// busca: dos columnas tal cual (sin mayúsculas ni máscara) y el origen sigue abierto y
// seleccionado al cerrar.
TEST_F(Articulos, BuscaDejaElOrigenAbiertoYSeleccionado) {
    auto t = tablas::Tabla::crear(cp.base.carpeta / "vdgruinv.dbf",
                                  {{"gruart", 'C', 6}, {"nomgruart", 'C', 30}});
    t->agregar({{0, "07"}, {1, "Bebidas"}});
    t->agregar({{0, "12"}, {1, "Charcutería"}});
    t.reset();
    auto& s = *cp.base.sesion;
    nucleo::f_selecciona(s, cp.base.carpeta / "vdgruinv.dbf", "archi0");
    nucleo::f_selecciona(s, cp.base.carpeta / "vdctainv.dbf", "otra");
    s.areas.seleccionar("otra");
    busca v(QString::fromStdString(nucleo::cadenas::busqueda_grupos()));
    v.show();
    auto* m = v.grdBusqueda()->model();
    ASSERT_EQ(m->columnCount(), 2);
    EXPECT_EQ(celda(v, 1, 1), "Charcutería");
    QTest::keyClicks(v.buscar(), "charcuteria");
    cp.hora = cp.hora.addMSecs(300);
    disparar(v.Timer1());
    ASSERT_EQ(m->rowCount(), 1);
    QTest::keyClick(v.buscar(), Qt::Key_Return);
    EXPECT_EQ(v.valor(), "12    ");
    EXPECT_TRUE(origen_abierto());
    EXPECT_EQ(s.areas.seleccionado(), "archi0");
}

TEST_F(Articulos, UnaCadenaQueNoSirveEsUnError) {
    abrir_origen();
    EXPECT_THROW(buscar3("<ALIAS archi0><CAMPOS codart,nadie><TITULOS A,B><FILTRO verdad>"
                         "<RETORNO codart><BUSCANDO codart><ORDENADO codart>"),
                 Error);
    EXPECT_FALSE(cp.g().en__buscando);
}

}  // namespace
