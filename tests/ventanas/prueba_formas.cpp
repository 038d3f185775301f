// Los ayudantes de formas y rejillas: el borde decorativo, el ajuste a la pantalla, el
// bloque de contacto, la rejilla configurada por archivo con sus marcas de verificación,
// el resumen de mesas y la ventana de vista preliminar.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScreen>
#include <fstream>

#include "contexto_prueba.h"
#include "tablas/error.h"
#include "tablas/tabla.h"
#include "ventanas/base/ventana.h"
#include "ventanas/controles/ajustar_ventana.h"
#include "ventanas/controles/contacto_opciones.h"
#include "ventanas/controles/datos_mesas.h"
#include "ventanas/controles/fondo_seguridad.h"
#include "ventanas/controles/forma_reporte.h"
#include "ventanas/controles/grilla_base.h"
#include "ventanas/controles/ponerimagen.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

// Checks the form and grid helpers by building them, applying their settings and reading back
// geometry, texts and model data. Google Test makes a new fixture object for each test, so the
// context in it is not shared between tests. Rejillas extends this fixture with an open clientes
// table and a parameter text; its tests write that text to a file, name the file with
// poner_archivo_texto and apply it with inciar(true), after which the grid's model can be queried.
struct Formas : ::testing::Test {
    pruebas::ContextoPrueba cp;
};

}  // namespace

TEST_F(Formas, ElBordeTomaLaMedidaDeLaEsquinaSuperiorIzquierda) {
    QWidget host;
    auto* f = new fondo_seguridad(&host);
    f->setGeometry(0, 0, 400, 300);
    host.show();
    // Las esquinas de neón miden 20 × 20.
    EXPECT_EQ(f->elancho(), 20);
    EXPECT_EQ(f->elalto(), 20);
    // The margin is the size minus the thickness plus one: 400 - 20 + 1 = 381 across and 300 - 20
    // + 1 = 281 down.
    EXPECT_EQ(f->margen_derecho(), 381);
    EXPECT_EQ(f->margen_inferior(), 281);
    EXPECT_EQ(f->tope_der()->geometry(), QRect(381, 0, 20, 300));
    EXPECT_EQ(f->tope_inf()->geometry(), QRect(0, 281, 400, 20));
    EXPECT_EQ(f->esq_inf_der()->geometry(), QRect(381, 281, 20, 20));
    EXPECT_EQ(f->esq_sup_izq()->geometry(), QRect(0, 0, 20, 20));

    // Una esquina de otro dibujo (60 × 20) cambia el grueso de los bordes laterales.
    f->poner_imagen(f->esq_sup_izq(), "verificar60x20.bmp");
    EXPECT_EQ(f->elancho(), 60);
    EXPECT_EQ(f->margen_derecho(), 341);
    EXPECT_EQ(f->tope_izq()->geometry(), QRect(0, 0, 60, 300));
    EXPECT_EQ(f->esq_sup_der()->geometry(), QRect(341, 0, 60, 20));
}

TEST_F(Formas, AjustarSoloCambiaLaVentanaQueNoCabe) {
    // Sizes are derived from the real usable area, so the test holds on a screen of any
    // resolution.
    const QRect util = QGuiApplication::primaryScreen()->availableGeometry();

    Ventana cabe("cabe");
    cabe.resize(300, 200);
    auto* a = new ajustar_ventana(&cabe);
    EXPECT_TRUE(a->isHidden());
    a->ajustar(true);
    // The scroll area is created when needed; for a window that fits, it remains null.
    EXPECT_EQ(a->desplazamiento(), nullptr);
    EXPECT_EQ(cabe.size(), QSize(300, 200));
    EXPECT_FALSE(cabe.windowState() & Qt::WindowMaximized);

    Ventana grande("grande");
    grande.resize(util.width() + 200, util.height() + 10);
    auto* etiqueta = new QLabel("Contenido", &grande);
    // Placed beyond the right edge of the usable screen but inside the window, so it could be
    // reached only by scrolling.
    etiqueta->setGeometry(util.width() + 50, 5, 100, 20);
    auto* b = new ajustar_ventana(&grande);
    int refrescos = 0;
    // Counts refreshes, because the adjustment has to announce itself once and not once per change
    // it makes.
    QObject::connect(&grande, &Ventana::refrescada, [&] { ++refrescos; });
    b->ajustar(true);
    ASSERT_NE(b->desplazamiento(), nullptr);
    EXPECT_EQ(b->desplazamiento()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(b->desplazamiento()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Lo que había sigue en su sitio, ahora dentro del área con barras.
    EXPECT_EQ(etiqueta->parentWidget(), b->desplazamiento()->widget());
    EXPECT_EQ(etiqueta->geometry(), QRect(util.width() + 50, 5, 100, 20));
    EXPECT_TRUE(grande.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(grande.pos(), QPoint(0, 0));
    // The minimum is the usable area less 20 pixels in each direction.
    EXPECT_EQ(grande.minimumSize(), QSize(util.width() - 20, util.height() - 20));
    EXPECT_EQ(refrescos, 1);
}

TEST_F(Formas, ElContactoMuestraLosAjustesDeLaInstalacion) {
    // The settings are filled in before the block is built, since its texts are read back right
    // after construction.
    cp.contexto.ajustes.valores["horario"] = "8:00 a 17:00";
    cp.contexto.ajustes.valores["telegram"] = "@veldra";
    contacto_opciones c(nullptr);
    QStringList textos;
    for (QLabel* l : c.lineas())
        textos << l->text();
    EXPECT_EQ(textos, (QStringList{"Contacto por los teléfonos:", "0212-555-0100",
                                   "Horario de atención: 8:00 a 17:00", "Telegram: @veldra",
                                   "Recuerde visitar: https://www.ejemplo.com",
                                   "Verifique las actualizaciones de sus sistemas"}));
    EXPECT_TRUE(c.animacion()->isActive());
    const qint64 antes = c.mensajeria()->pixmap().cacheKey();
    // The animation step is called directly; a different key means the picture was replaced.
    c.tick_animacion();
    EXPECT_NE(c.mensajeria()->pixmap().cacheKey(), antes);
}

namespace {

// Clientes en una tabla de verdad abierta bajo "clientes" (el segundo, borrado) y el
// archivo de parámetros de la rejilla en la carpeta de trabajo.
struct Rejillas : Formas {
    Rejillas() {
        auto t = tablas::Tabla::crear(
            cp.base.carpeta / "clientes.dbf",
            {{"codcli", 'C', 5}, {"nomcli", 'C', 20}, {"saldo", 'N', 12, 2}, {"activo", 'L', 1}});
        t->agregar({{0, "c01"}, {1, "Ana"}, {2, 1234.5}, {3, true}});
        t->agregar({{0, "c02"}, {1, "Borrado"}, {2, 1.0}, {3, true}});
        t->agregar({{0, "c03"}, {1, "Luis"}, {2, -7.0}, {3, false}});
        // Deleting marks the record and leaves it in the file, so the grid has to skip it by
        // itself.
        t->borrar(2);
        // Lets go of the table before the session opens the same file under its alias.
        t.reset();
        cp.base.sesion->areas.abrir(cp.base.carpeta / "clientes.dbf", "clientes");
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // the function returns.
    void archivo(const std::string& nombre, const std::string& texto) {
        std::ofstream(cp.base.app(nombre)) << texto;
    }
    // The lists are matched to columns by position, so an empty entry must keep its comma: here
    // the second and fourth columns have no mask.
    const std::string parametros =
        "<ORIGEN clientes>\r\n<COLUMNAS codcli,nomcli,saldo,activo>\r\n"
        "<TITULOS Código,Nombre,Saldo,Activo>\r\n<ANCHOS 60,200,90,50>\r\n"
        "<MASCARAS !!!!!,,9999.99,>\r\n";
};

}  // namespace

TEST_F(Rejillas, SinArchivoLaRejillaQuedaComoSeDiseno) {
    grilla_base g(nullptr);
    EXPECT_EQ(g.model()->columnCount(), 1);
    EXPECT_TRUE(g.verticalHeader()->isHidden());
    EXPECT_EQ(g.horizontalHeader()->height(), 24);
    EXPECT_EQ(g.verticalHeader()->defaultSectionSize(), 20);
    EXPECT_EQ(g.selectionBehavior(), QAbstractItemView::SelectRows);
    // The selection keeps its colour when the grid loses the focus; by default many styles would
    // dim it.
    EXPECT_EQ(g.palette().color(QPalette::Inactive, QPalette::Highlight),
              g.palette().color(QPalette::Active, QPalette::Highlight));
    // A missing parameter file is not an error: the grid keeps its single column and its default
    // names.
    g.poner_archivo_texto("no_esta.txt");
    g.inciar(true);
    EXPECT_EQ(g.model()->columnCount(), 1);
    EXPECT_EQ(g.origen(), "archivo1");
    EXPECT_EQ(g.columnas(), "campo1,campo2");
}

TEST_F(Rejillas, ConArchivoMuestraLosCamposDelAliasSinDejarEditar) {
    archivo("CLIENTES.TXT", parametros);  // el nombre se busca sin distinguir mayúsculas
    grilla_base g(nullptr);
    g.poner_archivo_texto("clientes.txt");
    g.cargar(7);
    EXPECT_EQ(g.model()->columnCount(), 1) << "cargar solo guarda";
    g.inciar(true);
    EXPECT_EQ(g.origen(), "clientes");
    EXPECT_EQ(g.mascaras(), "!!!!!,,9999.99,");
    QAbstractItemModel* m = g.model();
    ASSERT_EQ(m->columnCount(), 4);
    ASSERT_EQ(m->rowCount(), 2) << "el borrado no se lista";
    QStringList titulos;
    for (int c = 0; c < 4; ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Código", "Nombre", "Saldo", "Activo"}));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignCenter));
    EXPECT_EQ(g.columnWidth(1), 200);
    EXPECT_EQ(g.horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_FALSE(g.horizontalHeader()->sectionsMovable());
    // The stored value is "c01"; the mask of exclamation marks turns it into capitals. In the same
    // way 9999.99 shows 1234.5 as 1234.50.
    EXPECT_EQ(m->index(0, 0).data().toString(), "C01");
    EXPECT_EQ(m->index(0, 2).data().toString(), "1234.50");
    // The second row is the third record, because the deleted one between them is skipped.
    EXPECT_EQ(m->index(1, 1).data().toString(), "Luis");
    EXPECT_EQ(m->index(1, 2).data().toString(), "-7.00");
    // A logical field is shown through its check state and not as text.
    EXPECT_EQ(m->index(0, 3).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(m->index(1, 3).data(Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(Rejillas, UnCampoOUnAliasQueFaltanSonUnErrorYNoCambianNada) {
    // The first text names a field the table lacks, and the second an alias that is not open.
    for (const char* texto :
         {"<ORIGEN clientes><COLUMNAS codcli,precio>", "<ORIGEN articulos><COLUMNAS codart>"}) {
        archivo("rejilla.txt", texto);
        grilla_base g(nullptr);
        g.poner_archivo_texto("rejilla.txt");
        EXPECT_THROW(g.inciar(true), Error) << texto;
        // Everything is checked before anything is applied, so after the error the grid is still
        // as it was created and not half configured.
        EXPECT_EQ(g.model()->columnCount(), 1) << texto;
        EXPECT_EQ(g.origen(), "archivo1") << texto;
    }
}

TEST_F(Rejillas, LasMarcasDeVerificacionSiguenCadaFila) {
    archivo("rejilla.txt", parametros);
    QWidget host;
    host.resize(500, 200);
    auto* g = new grilla_base(&host);
    g->setObjectName("grilla");
    g->setGeometry(0, 0, 500, 200);
    g->poner_archivo_texto("rejilla.txt");
    g->inciar(true);
    // The column's label tells the marker which field decides its picture; columns without one get
    // null.
    g->poner_etiqueta_columna(3, "activo");
    auto* p = new ponerimagen(&host);
    EXPECT_TRUE(p->isHidden());
    p->poner_lagrilla("grilla");
    p->instalar();
    // rutina() evaluates a row and also sets its pictures. Its return value decides the bold type,
    // while the pictures are read afterwards with image1().
    EXPECT_FALSE(p->rutina(0)) << "nunca negrita";
    EXPECT_EQ(p->eltemporal(), "clientes");
    EXPECT_EQ(p->image1(3), p->verfica());
    EXPECT_EQ(p->image1(1), nullptr) << "una columna sin campo en su etiqueta no lleva dibujo";
    // The first row is true and this one false, in that order, to prove the tick does not remain
    // from the row before.
    p->rutina(1);
    EXPECT_EQ(p->image1(3), p->nada()) << "el falso no hereda la marca de la fila anterior";
    host.show();
    EXPECT_FALSE(g->grab().isNull());  // la rejilla pinta por la regla sin fallar

    auto* otra = new ponerimagen(&host);
    otra->poner_lagrilla("no_existe");
    EXPECT_THROW(otra->instalar(), Error);
}

TEST_F(Formas, ResumenDeMesasDeSoloLectura) {
    datos_mesas d(nullptr);
    for (QLineEdit* c : {d.mesa(), d.cuenta(), d.comandas(), d.corte(), d.productos()})
        EXPECT_TRUE(c->isReadOnly()) << c->objectName().toStdString();
    // findChildren() returns the labels in child order, so the expected list also fixes the order
    // in which they are stacked.
    QStringList rotulos;
    for (QLabel* l : d.findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_EQ(rotulos,
              (QStringList{"Mesa", "  Cuenta:", "  Comandas:", "  Ult. Corte:", "  Productos:"}));
    d.poner(d.cuenta(), 1234567.5);
    EXPECT_EQ(d.cuenta()->text(), "1,234,567.50");
    d.poner(d.comandas(), 1234);
    // The number does not fit in this box, so it is filled with asterisks instead of showing a cut
    // figure that could be misread.
    EXPECT_EQ(d.comandas()->text(), "***");
}

TEST_F(Formas, LaVistaPreliminarSeAbreMaximizadaYEncima) {
    forma_reporte f;
    EXPECT_EQ(f.windowTitle(), "Vista preliminar del reporte");
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(f.isModal());
    EXPECT_FALSE(f.windowIcon().isNull());
    // abrir() runs a modal loop and does not return until the window closes, so the checks are
    // queued to run inside it. Without cerrar() the test would hang.
    QTimer::singleShot(0, &f, [&] {
        EXPECT_TRUE(f.isMaximized());
        f.cerrar();
    });
    f.abrir();
}
