// seleccionar con sus controles de verdad (marcas por clic y por espacio, "Selecciona Todo" y
// "Limpiar Selección" sobre lo listado, lo guardado y las marcas que vuelven al reabrir) y
// las tres puertas de las búsquedas abriendo sus ventanas modales.

#include <gtest/gtest.h>

#include <QTest>

#include "contexto_prueba.h"
#include "nucleo/comun/etiquetas.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/tabla.h"
#include "ventanas/busquedas/conectar_busquedas.h"
#include "ventanas/busquedas/cuadro_buscar.h"
#include "ventanas/busquedas/modelo_busqueda.h"
#include "ventanas/busquedas/seleccionar.h"
#include "ventanas/busquedas/ventana_busqueda.h"
#include "ventanas/controles/titulo_ventana.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

void disparar(QTimer* t) {
    QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

// Grupos en un orden de registros que no es el de sus nombres: lo guardado sigue el de los
// registros; la lista, el de los nombres.
struct Grupos : ::testing::Test {
    void SetUp() override {
        auto t = tablas::Tabla::crear(cp.base.carpeta / "vdgruinv.dbf",
                                      {{"gruart", 'C', 6}, {"nomgruart", 'C', 30}});
        for (auto [codigo, nombre] : {std::pair{"12", "Víveres"},
                                      {"01", "Bebidas"},
                                      {"07", "Charcutería"},
                                      {"03", "Limpieza"}})
            t->agregar({{0, codigo}, {1, nombre}});
    }
    void abrir_origen() {
        nucleo::f_selecciona(*cp.base.sesion, cp.base.carpeta / "vdgruinv.dbf", "archi0");
    }
    std::unique_ptr<seleccionar> abrir(const std::string& tocados) {
        abrir_origen();
        auto v = std::make_unique<seleccionar>(
            QString::fromStdString(nucleo::cadenas::seleccion_grupos(tocados)));
        v->show();
        return v;
    }
    void buscar(seleccionar& v, const QString& texto) {
        v.buscar()->setText(texto);
        cp.hora = cp.hora.addMSecs(300);
        disparar(v.Timer1());
    }
    void clic(seleccionar& v, int fila) {
        QTableView* g = v.grdBusqueda();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(fila, 0)).center());
    }
    // Lo que la rejilla enseña de cada fila: el nombre, su casilla y su color.
    QStringList vistas(seleccionar& v) {
        QStringList r;
        auto* m = v.grdBusqueda()->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            const bool casilla = m->data(m->index(i, 2), Qt::CheckStateRole) == Qt::Checked;
            const bool verde = m->data(m->index(i, 0), Qt::BackgroundRole) == verde_tocado();
            EXPECT_EQ(casilla, verde) << i;
            r << m->data(m->index(i, 1)).toString() + (casilla ? " [x]" : "");
        }
        return r;
    }

    pruebas::ContextoPrueba cp;
};

TEST_F(Grupos, MarcasPorClicYEspacioYLoGuardadoVuelveAMarcarlas) {
    auto v = abrir("");
    EXPECT_EQ(v->barra()->Label1()->text(), "Selección de Grupos");
    EXPECT_EQ(v->lblBuscar()->text(), "Buscar Código/Nombre Grupo");
    EXPECT_EQ(vistas(*v), QStringList({"Bebidas", "Charcutería", "Limpieza", "Víveres"}));
    clic(*v, 3);  // Víveres
    v->grdBusqueda()->setCurrentIndex(v->grdBusqueda()->model()->index(0, 0));
    QTest::keyClick(v->grdBusqueda(), Qt::Key_Space);  // Bebidas
    clic(*v, 2);                                       // Limpieza, y otra vez: sin marca
    clic(*v, 2);
    EXPECT_EQ(vistas(*v), QStringList({"Bebidas [x]", "Charcutería", "Limpieza", "Víveres [x]"}));
    v->guardar()->click();
    EXPECT_FALSE(v->isVisible());
    // En el orden de los registros, cada código con su ancho y seguido de ", ".
    const QString guardado = v->retorno().toString();
    EXPECT_EQ(guardado, "12    , 01    , ");
    EXPECT_TRUE(cp.base.sesion->areas.abierta("archi0")) << "el origen sigue abierto";

    auto otra = abrir(guardado.toStdString());
    EXPECT_EQ(vistas(*otra),
              QStringList({"Bebidas [x]", "Charcutería", "Limpieza", "Víveres [x]"}));
}

// Todo y Limpiar solo tocan lo listado: lo que la búsqueda oculta guarda su marca.
TEST_F(Grupos, TodoYLimpiarSoloTocanLoListado) {
    auto v = abrir("");
    v->todos()->click();
    buscar(*v, "bebidas");
    EXPECT_EQ(vistas(*v), QStringList({"Bebidas [x]"}));
    v->limpiar()->click();
    // Sin filas, ni Todo ni un clic hacen nada.
    buscar(*v, "NADA ASI");
    EXPECT_EQ(v->lblFilas()->text(), "Ninguna fila contiene «NADA ASI».");
    v->todos()->click();
    clic(*v, 0);
    // La "X" vacía el cuadro y, 300 ms después, todo vuelve a listarse.
    v->borrar()->click();
    EXPECT_EQ(v->buscar()->text(), "");
    cp.hora = cp.hora.addMSecs(300);
    disparar(v->Timer1());
    EXPECT_EQ(vistas(*v),
              QStringList({"Bebidas", "Charcutería [x]", "Limpieza [x]", "Víveres [x]"}));
    v->guardar()->click();
    EXPECT_EQ(v->retorno().toString(), "12    , 07    , 03    , ");
}

TEST_F(Grupos, EscDevuelveNadaAunqueSeMarcara) {
    auto v = abrir("07    , ");
    clic(*v, 0);
    QTest::keyClick(v->grdBusqueda(), Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(v->retorno().isValid());
}

// Las puertas abren la ventana modal y le pasan y recogen el valor. La persona de la prueba
// es un vigía que actúa sobre cada ventana modal nueva que aparece.
struct Puertas_ : Grupos {
    void SetUp() override {
        Grupos::SetUp();
        conectar_busquedas(cp.contexto);
        vigia.setInterval(5);
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == ultima || !m->isVisible() || acciones.empty()) return;
            ultima = m;
            auto accion = acciones.front();
            acciones.erase(acciones.begin());
            accion(m);
        });
        vigia.start();
    }
    QTimer vigia;
    QPointer<QWidget> ultima;  // se anula al destruirse: otra ventana puede caer en su dirección
    std::vector<std::function<void(QWidget*)>> acciones;
};

TEST_F(Puertas_, CadaPuertaAbreSuVentanaYDejaElValor) {
    // seleccion: Esc deja lo que llegaba; guardar lo reemplaza.
    abrir_origen();
    QString grupos = "07    , ";
    acciones.push_back([](QWidget* m) {
        ASSERT_TRUE(qobject_cast<seleccionar*>(m));
        QTest::keyClick(m, Qt::Key_Escape);
    });
    emit cp.contexto.puertas.seleccion(
        QString::fromStdString(nucleo::cadenas::seleccion_grupos(grupos.toStdString())), &grupos);
    EXPECT_EQ(grupos, "07    , ");
    acciones.push_back([](QWidget* m) {
        auto* s = qobject_cast<seleccionar*>(m);
        ASSERT_TRUE(s);
        s->todos()->click();
        s->guardar()->click();
    });
    emit cp.contexto.puertas.seleccion(
        QString::fromStdString(nucleo::cadenas::seleccion_grupos(grupos.toStdString())), &grupos);
    EXPECT_EQ(grupos, "12    , 01    , 07    , 03    , ");

    // busqueda abre busca (dos columnas); Enter elige la primera fila, Bebidas.
    QString valor = "sin tocar";
    acciones.push_back([](QWidget* m) {
        auto* b = qobject_cast<busca*>(m);
        ASSERT_TRUE(b);
        QTest::keyClick(b->buscar(), Qt::Key_Return);
    });
    emit cp.contexto.puertas.busqueda(QString::fromStdString(nucleo::cadenas::busqueda_grupos()),
                                      &valor);
    EXPECT_EQ(valor, "01    ");

    // busqueda3 abre buscar3; salir sin elegir vacía el valor de quien llama.
    acciones.push_back([](QWidget* m) {
        auto* b = qobject_cast<buscar3*>(m);
        ASSERT_TRUE(b);
        b->barra()->salida()->click();
    });
    emit cp.contexto.puertas.busqueda3(
        "<ALIAS archi0><CAMPOS gruart,nomgruart><TITULOS Código,Grupo><FILTRO verdad>"
        "<RETORNO gruart><BUSCANDO UPPER(gruart+nomgruart)><ORDENADO nomgruart>",
        &valor);
    EXPECT_EQ(valor, "");
    EXPECT_FALSE(cp.base.sesion->areas.abierta("archi0"));
    EXPECT_TRUE(acciones.empty());
}

}  // namespace
