#include "ventanas/busquedas/modelo_busqueda.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include "nucleo/controles/formas_reglas.h"

namespace veldra::ventanas {

namespace {

constexpr int alto_fila = 22;
constexpr int alto_cabecera = 26;

QVariant titulo_columna(const std::vector<nucleo::ColumnaBusqueda>& columnas, int seccion,
                        Qt::Orientation o, int rol) {
    if (o != Qt::Horizontal || seccion < 0 || size_t(seccion) >= columnas.size()) return {};
    if (rol == Qt::DisplayRole) return QString::fromStdString(columnas[size_t(seccion)].titulo);
    return {};
}

bool es_numerica(const nucleo::ColumnaBusqueda& c) {
    const char t = c.definicion.tipo;
    return t == 'N' || t == 'F' || t == 'I' || t == 'B' || t == 'Y';
}

}  // namespace

QString texto_de_columna(const nucleo::ColumnaBusqueda& c, const tablas::Valor& v) {
    QString t = QString::fromStdString(nucleo::texto_celda(v, c.mascara, c.definicion.decimales));
    return c.mayusculas ? t.toUpper() : t;
}

void preparar_rejilla(QTableView* r) {
    r->setObjectName("grdBusqueda");
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->setSelectionMode(QAbstractItemView::SingleSelection);
    r->setSelectionBehavior(QAbstractItemView::SelectRows);
    r->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    r->setTabKeyNavigation(false);
    r->setWordWrap(false);
    r->setCornerButtonEnabled(false);
    r->setSortingEnabled(false);
    r->verticalHeader()->hide();
    // Filas de alto fijo: con 100.000 filas la rejilla no mide ninguna.
    r->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    r->verticalHeader()->setDefaultSectionSize(alto_fila);
    QHeaderView* h = r->horizontalHeader();
    h->setSectionsMovable(false);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setFixedHeight(alto_cabecera);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setStretchLastSection(true);
    r->setStyleSheet(
        "QTableView { background: #FFFFFF; color: #000000; gridline-color: #C9D3DD;"
        " font: 10pt 'DejaVu Sans'; selection-background-color: #00548F;"
        " selection-color: #FFFFFF; }"
        "QHeaderView::section { background: #DDE6EE; color: #0B2E4F; border: 0;"
        " border-right: 1px solid #B5C0CB; border-bottom: 1px solid #B5C0CB;"
        " font: bold 10pt 'DejaVu Sans'; padding-left: 4px; }");
}

void poner_anchos(QTableView* r, const std::vector<nucleo::ColumnaBusqueda>& columnas) {
    if (columnas.empty()) return;
    // Cada columna pide el ancho de su campo (entre 8 y 40 caracteres) y se reparte el de la
    // rejilla en esa proporción.
    std::vector<int> pedidos;
    int total = 0;
    for (const auto& c : columnas) {
        int caracteres = c.mascara.empty() ? c.definicion.ancho : int(c.mascara.size());
        caracteres = std::clamp(caracteres, 8, 40);
        pedidos.push_back(caracteres);
        total += caracteres;
    }
    // El ancho de la rejilla menos su marco y la barra vertical (la vista interior aún no
    // tiene su tamaño mientras la ventana se dispone).
    const int disponible =
        r->width() - 2 * r->frameWidth() - r->verticalScrollBar()->sizeHint().width();
    for (size_t i = 0; i + 1 < pedidos.size(); ++i)
        r->setColumnWidth(int(i), disponible * pedidos[i] / total);
}

void casilla_centrada::paint(QPainter* p, const QStyleOptionViewItem& o,
                             const QModelIndex& i) const {
    const QVariant marca = i.data(Qt::CheckStateRole);
    if (!marca.isValid()) {
        QStyledItemDelegate::paint(p, o, i);
        return;
    }
    QStyleOptionViewItem fondo(o);
    initStyleOption(&fondo, i);
    fondo.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* w = o.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &fondo, p, w);
    QStyleOptionViewItem casilla(fondo);
    QRect r(0, 0, estilo->pixelMetric(QStyle::PM_IndicatorWidth, &o, w),
            estilo->pixelMetric(QStyle::PM_IndicatorHeight, &o, w));
    r.moveCenter(o.rect.center());
    casilla.rect = r;
    casilla.state &= ~(QStyle::State_On | QStyle::State_Off);
    casilla.state |= marca.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    estilo->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &casilla, p, w);
}

// --- ModeloBusqueda --------------------------------------------------------------------

ModeloBusqueda::ModeloBusqueda(const std::vector<nucleo::ColumnaBusqueda>& columnas,
                               const std::vector<nucleo::FilaBusqueda>& filas, QObject* padre)
    : QAbstractTableModel(padre), columnas_(columnas), filas_(filas) {}

void ModeloBusqueda::poner_elegido(const std::string& valor) {
    if (valor == elegido_) return;
    elegido_ = valor;
    if (!filas_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ModeloBusqueda::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(filas_.size());
}
int ModeloBusqueda::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloBusqueda::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || size_t(i.row()) >= filas_.size() || size_t(i.column()) >= columnas_.size())
        return {};
    const auto& c = columnas_[size_t(i.column())];
    const auto& f = filas_[size_t(i.row())];
    switch (rol) {
        case Qt::DisplayRole:
            return c.posicion < f.valores.size() ? texto_de_columna(c, f.valores[c.posicion])
                                                 : QString();
        case Qt::TextAlignmentRole:
            return int((es_numerica(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        case Qt::FontRole:
            if (!elegido_.empty() && f.retorno == elegido_) {
                QFont negrita;
                negrita.setBold(true);
                return negrita;
            }
            return {};
        default:
            return {};
    }
}

QVariant ModeloBusqueda::headerData(int seccion, Qt::Orientation o, int rol) const {
    return titulo_columna(columnas_, seccion, o, rol);
}

Qt::ItemFlags ModeloBusqueda::flags(const QModelIndex& i) const {
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// --- ModeloSeleccion -------------------------------------------------------------------

ModeloSeleccion::ModeloSeleccion(const std::vector<nucleo::ColumnaBusqueda>& columnas,
                                 const std::vector<nucleo::FilaSeleccion>& filas, QObject* padre)
    : QAbstractTableModel(padre), columnas_(columnas), filas_(filas) {}

void ModeloSeleccion::marcas_cambiadas(int desde, int hasta) {
    if (filas_.empty() || desde > hasta) return;
    emit dataChanged(index(desde, 0), index(hasta, columnCount() - 1));
}

int ModeloSeleccion::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(filas_.size());
}
int ModeloSeleccion::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloSeleccion::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || size_t(i.row()) >= filas_.size() || size_t(i.column()) >= columnas_.size())
        return {};
    const auto& c = columnas_[size_t(i.column())];
    const auto& f = filas_[size_t(i.row())];
    const bool casilla = c.definicion.tipo == 'L';
    switch (rol) {
        case Qt::DisplayRole:
            if (casilla || c.posicion >= f.valores.size()) return {};
            return texto_de_columna(c, f.valores[c.posicion]);
        case Qt::CheckStateRole:
            if (!casilla) return {};
            return f.tocado ? Qt::Checked : Qt::Unchecked;
        case Qt::BackgroundRole:
            return f.tocado ? verde_tocado() : QColor(Qt::white);
        case Qt::TextAlignmentRole:
            if (casilla) return int(Qt::AlignCenter);
            return int((es_numerica(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant ModeloSeleccion::headerData(int seccion, Qt::Orientation o, int rol) const {
    return titulo_columna(columnas_, seccion, o, rol);
}

Qt::ItemFlags ModeloSeleccion::flags(const QModelIndex& i) const {
    // La casilla no se deja tocar por su cuenta: la marca la cambia el clic en la fila (la
    // ventana), para que un clic no la cambie dos veces.
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace veldra::ventanas
