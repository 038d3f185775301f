/*
 * Replaces the text of labelled grid columns with a check mark or a blank picture. instalar puts a
 * delegate on the grid; for each painted cell the delegate calls rutina, which chooses a picture
 * for every labelled column of that row, and then draws the one for its own column. The choices
 * live in image1_, overwritten row after row, so they are valid only right after rutina has run
 * for that row.
 */
#include "ponerimagen.h"

#include <QApplication>
#include <QPainter>

#include "grilla_base.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

namespace {
constexpr QSize tam_marca{60, 20};

QLabel* dibujo(QWidget* padre, const char* nombre, const QString& archivo) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setPixmap(imagen(archivo, tam_marca));
    l->resize(tam_marca);
    l->hide();
    return l;
}
}  // namespace

ponerimagen::ponerimagen(QWidget* host) : QWidget(host) {
    setObjectName("ponerimagen");
    verfica_ = dibujo(this, "verfica", "verificar60x20.bmp");
    nada_ = dibujo(this, "nada", "nada01.bmp");
    hide();
}

grilla_base* ponerimagen::grilla() {
    // The grid is looked up by name on first use and cached; the QPointer becomes null if the grid
    // is destroyed, which leads to a new search.
    if (!grilla_) grilla_ = buscar_control<grilla_base>(ventana_de(this), lagrilla_, "ponerimagen");
    return grilla_;
}

void ponerimagen::instalar() {
    // Dropping the cached grid makes a changed lagrilla take effect.
    grilla_ = nullptr;
    grilla_base* g = grilla();
    // A view does not own its delegate, so the grid is made its parent. The delegate holds a plain
    // pointer to this object, which must outlive any painting of the grid.
    g->setItemDelegate(new delegado_imagen(this, g));
}

bool ponerimagen::rutina(int fila) {
    grilla_base* g = grilla();
    ModeloGrilla* m = g->modelo();
    eltemporal_ = m->alias();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString campo = g->etiqueta_columna(c);
        if (campo.isEmpty()) continue;
        const tablas::Valor v = m->valor(fila, campo);
        // A null value or a field that is not logical gets the blank picture.
        image1_[c] = v.es_logico() && v.logico() ? verfica_ : nada_;
    }
    return false;
}

delegado_imagen::delegado_imagen(ponerimagen* dueno, grilla_base* grilla)
    : QStyledItemDelegate(grilla), dueno_(dueno), grilla_(grilla) {}

void delegado_imagen::paint(QPainter* p, const QStyleOptionViewItem& op,
                            const QModelIndex& i) const {
    QStyleOptionViewItem o(op);
    o.font.setBold(dueno_->rutina(i.row()));
    const bool con_marca = !grilla_->etiqueta_columna(i.column()).isEmpty();
    if (!con_marca) {
        QStyledItemDelegate::paint(p, o, i);
        return;
    }
    // La celda sin su texto ni su casilla: solo el fondo (y la selección), luego el dibujo.
    initStyleOption(&o, i);
    o.text.clear();
    o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* w = o.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    if (QLabel* l = dueno_->image1(i.column())) {
        const QPixmap px = l->pixmap();
        const QRect r = o.rect;
        // The picture is scaled to fit and centred without distortion: one of 60x20 in a 30x20
        // cell is drawn at 30x10.
        const QSize t = px.size().scaled(r.size(), Qt::KeepAspectRatio);
        p->drawPixmap(QRect(r.center() - QPoint(t.width() / 2, t.height() / 2), t), px);
    }
}

}  // namespace veldra::ventanas
