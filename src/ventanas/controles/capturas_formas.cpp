// Las capturas de los ayudantes de formas y rejillas, cada uno sobre una ventana pequeña.

#include <QLabel>
#include <QPainter>
#include <filesystem>
#include <fstream>

#include "tablas/tabla.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/ventana.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/controles/ajustar_ventana.h"
#include "ventanas/controles/contacto_opciones.h"
#include "ventanas/controles/datos_mesas.h"
#include "ventanas/controles/fondo_seguridad.h"
#include "ventanas/controles/forma_reporte.h"
#include "ventanas/controles/grilla_base.h"
#include "ventanas/controles/ponerimagen.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

namespace {

// Paints the white through the palette and not through a style sheet, so no style rule reaches the
// controls placed on it.
std::unique_ptr<QWidget> lienzo(QSize tam) {
    auto w = std::make_unique<QWidget>();
    w->resize(tam);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}

// Una tabla de clientes de muestra en la carpeta de trabajo, abierta bajo el alias, y el
// archivo de parámetros de su rejilla.
const char* alias_muestra = "muestra_clientes";

// Leaves three things ready for the grid: a new table on disk, its alias open in the session and a
// text file with the grid parameters, whose path it returns. The caller closes the alias when it
// has finished.
std::string preparar_muestra() {
    auto& s = contexto().sesion;
    const std::string tabla = s.en_trabajo("muestra_clientes.dbf");
    // Removes the table of an earlier run so that each run starts with the same four records. If
    // there is no such file, remove just returns false.
    std::filesystem::remove(tabla);
    {
        // The table object lives only in this block, so it is released before the same file is
        // opened under the alias below. In each record the number is the position of the field,
        // counted from 0: {2, 1520.75} fills "saldo".
        auto t = tablas::Tabla::crear(
            tabla,
            {{"codcli", 'C', 6}, {"nomcli", 'C', 30}, {"saldo", 'N', 12, 2}, {"activo", 'L', 1}});
        t->agregar({{0, "c001"}, {1, "Distribuidora El Sol"}, {2, 1520.75}, {3, true}});
        t->agregar({{0, "c002"}, {1, "Abastos La Esquina"}, {2, 0.0}, {3, false}});
        t->agregar({{0, "c003"}, {1, "Comercial Andina"}, {2, 98.4}, {3, true}});
        t->agregar({{0, "c004"}, {1, "Bodega San Juan"}, {2, 12.0}, {3, false}});
    }
    // An alias that is already open is left as it is, so the new file is opened only if the
    // previous user of the alias closed it.
    if (!s.areas.abierta(alias_muestra)) s.areas.abrir(tabla, alias_muestra);
    const std::string parametros = s.en_trabajo("muestra_clientes.txt");
    // The four lists run in parallel and must keep the same number of entries. In MASCARAS the
    // second and fourth are empty, which the bare commas preserve. The widths add up to 70 + 210 +
    // 100 + 60 = 440, just under the 450 of the grid. The stream is a temporary that closes at the
    // end of the statement, so the file is complete before its path is returned.
    std::ofstream(parametros) << "<ORIGEN " << alias_muestra
                              << "><COLUMNAS codcli,nomcli,saldo,activo>"
                                 "<TITULOS Código,Nombre del Cliente,Saldo,Activo>"
                                 "<ANCHOS 70,210,100,60><MASCARAS !!!!!!,,99999.99,>";
    return parametros;
}

// Una hoja de reporte de muestra para la vista preliminar.
class HojaMuestra : public QWidget {
  public:
    // The size is fixed because the drawing uses fixed positions and does not adapt to another
    // height.
    HojaMuestra() { setFixedSize(560, 720); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(0x00, 0x54, 0x8F));
        p.setFont(QFont("DejaVu Sans", 14, QFont::Bold));
        p.drawText(QRect(0, 30, width(), 30), Qt::AlignCenter, "Catálogo de Productos");
        p.setPen(QColor(0x5F, 0x5F, 0x5F));
        p.setFont(QFont("DejaVu Sans", 9));
        // The baselines go from 100 in steps of 32, so the last, with i = 17, falls at 644, inside
        // the 720 of the sheet. More than 20 lines would run off the bottom.
        for (int i = 0; i < 18; ++i)
            p.drawText(40, 100 + i * 32, QString("Producto %1   ·   Precio A").arg(i + 1));
    }
};

}  // namespace

void capturar_formas(Capturador& c) {
    {
        auto w = lienzo({420, 240});
        auto* rotulo = new QLabel("Ingreso al Sistema", w.get());
        rotulo->setFont(QFont("DejaVu Sans", 14, QFont::Bold));
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setGeometry(0, 100, 420, 40);
        auto* f = new fondo_seguridad(w.get());
        f->setGeometry(w->rect());
        c.guardar(w.get(), "fondo_seguridad");
    }
    {
        auto w = lienzo({452, 208});
        auto* k = new contacto_opciones(w.get());
        k->move(6, 6);
        c.guardar(w.get(), "contacto_opciones");
    }
    {
        auto w = lienzo({300, 170});
        auto* d = new datos_mesas(w.get());
        d->move(10, 10);
        // The values go through poner and not setText, so that each field applies the mask it was
        // built with: the amount and the number of orders have one, the others do not.
        d->poner(d->mesa(), "Mesa 4");
        d->poner(d->cuenta(), 1234567.5);
        d->poner(d->comandas(), 3);
        d->poner(d->corte(), "22/02/2024 03:49 PM");
        d->poner(d->productos(), 17);
        c.guardar(w.get(), "datos_mesas");
    }
    {
        const std::string parametros = preparar_muestra();
        auto w = lienzo({470, 150});
        auto* g = new grilla_base(w.get());
        // ponerimagen is given the grid by this name further down, so the two texts must match.
        g->setObjectName("grilla");
        g->setGeometry(10, 10, 450, 130);
        g->poner_archivo_texto(QString::fromStdString(parametros));
        g->inciar(true);
        c.guardar(w.get(), "grilla_base");
        // Column 3, counted from 0, is "activo", the last in COLUMNAS. The label is set after the
        // first picture, so "grilla_base" shows the column before ponerimagen is installed.
        g->poner_etiqueta_columna(3, "activo");
        auto* p = new ponerimagen(w.get());
        p->poner_lagrilla("grilla");
        p->instalar();
        g->selectRow(0);
        c.guardar(w.get(), "ponerimagen");
        // Closes the alias once both pictures are taken. Left open, it would make the next
        // preparar_muestra skip opening the table it has just written.
        contexto().sesion.areas.cerrar(alias_muestra);
    }
    {
        // Una ventana más grande que la pantalla, ya ajustada: barras y maximizada.
        Ventana v("muy_grande", "Ventana más grande que la pantalla");
        // The large size is set before ajustar is called, since that size is what has to be
        // adjusted. The children are created with new and belong to v, which deletes them when the
        // block ends.
        v.resize(2400, 1600);
        auto* t = new titulo_ventana(&v);
        t->muestra(true);
        auto* rotulo = new QLabel("Contenido que no cabía en la pantalla", &v);
        rotulo->setGeometry(40, 80, 400, 30);
        auto* a = new ajustar_ventana(&v);
        a->ajustar(true);
        c.guardar(&v, "ajustar_ventana");
    }
    {
        forma_reporte f;
        f.poner_vista(new HojaMuestra);
        c.guardar(&f, "forma_reporte");
    }
}

}  // namespace veldra::ventanas
