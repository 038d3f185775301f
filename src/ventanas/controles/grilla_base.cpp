/*
 * Shows the records of an open alias in a read-only grid whose layout comes from a text file.
 * Assigning inciar reads and parses that file, then has the model resolve the fields and collect
 * the record numbers. From then on the model holds positions, not data: each cell is read from the
 * table when the view asks for it. The alias is looked up by name on every read through the
 * session's shared work areas, so it may be closed while the grid is still on screen.
 */
#include "grilla_base.h"

#include <QFile>
#include <QHeaderView>

#include "tablas/error.h"
#include "tablas/ruta.h"
#include "ventanas/base/contexto.h"

namespace veldra::ventanas {

namespace {
constexpr int alto_cabecera = 24;
constexpr int alto_fila = 20;
}  // namespace

// --- ModeloGrilla ----------------------------------------------------------------------

ModeloGrilla::ModeloGrilla(QObject* padre) : QAbstractTableModel(padre) {
    // Una columna de diseño, sin campo ni filas, hasta que la rejilla se configura.
    columnas_.push_back({});
}

void ModeloGrilla::enlazar(const QString& alias,
                           const std::vector<nucleo::ColumnaGrilla>& columnas) {
    auto& areas = contexto().sesion.areas;
    const std::string a = alias.toStdString();
    if (!areas.abierta(a))
        throw Error(CodigoError::alias_inexistente, "El alias " + a + " no está abierto.",
                    "grilla_base");
    tablas::Tabla& t = areas.tabla(a);
    // Columns and record numbers are gathered in locals, and the members are replaced only after
    // the lookups that can throw. That is what leaves the previous grid intact when the alias or a
    // field is missing.
    std::vector<Columna> nuevas;
    for (const auto& c : columnas) {
        const int campo = t.indice_obligatorio(c.campo);
        const tablas::Campo& def = t.campos()[size_t(campo)];
        nuevas.push_back({QString::fromStdString(c.titulo), campo,
                          QString::fromStdString(c.mascara), def.decimales, def.tipo});
    }
    // Only the record numbers are kept, so a record added to the table later does not appear until
    // enlazar runs again.
    std::vector<uint32_t> registros;
    areas.recorrer(a, [&](const tablas::Registro& r) {
        registros.push_back(r.numero());
        return true;
    });
    // The replacement must stay between these two calls: attached views discard their old indexes
    // and selection instead of using them against the new rows and columns.
    beginResetModel();
    alias_ = alias;
    columnas_ = std::move(nuevas);
    registros_ = std::move(registros);
    endResetModel();
}

// Translates a zero-based row into a table record number. The two differ as soon as a record is
// skipped: if record 1 is deleted, row 0 may give 2. Zero means no record, and leer turns it into
// a null value.
uint32_t ModeloGrilla::registro(int fila) const {
    if (fila < 0 || size_t(fila) >= registros_.size()) return 0;
    return registros_[size_t(fila)];
}

// Common read path for data and valor. A negative field, as in the design column, gives a null
// value without touching the table.
tablas::Valor ModeloGrilla::leer(uint32_t registro, int campo) const {
    if (registro == 0 || campo < 0) return {};
    auto& areas = contexto().sesion.areas;
    const std::string a = alias_.toStdString();
    // Pintar nunca debe fallar: un alias que se cerró o un registro que ya no se lee dejan
    // la celda vacía.
    try {
        if (!areas.abierta(a)) return {};
        return areas.tabla(a).leer(registro).valor(campo);
    } catch (const std::exception&) {
        return {};
    }
}

tablas::Valor ModeloGrilla::valor(int fila, const QString& campo) const {
    auto& areas = contexto().sesion.areas;
    const std::string a = alias_.toStdString();
    // The alias is checked here as well because the field lookup below happens outside the try
    // block in leer.
    if (alias_.isEmpty() || !areas.abierta(a)) return {};
    return leer(registro(fila), areas.tabla(a).indice(campo.toStdString()));
}

int ModeloGrilla::rowCount(const QModelIndex& padre) const {
    // A table has no child rows, so any valid parent must report zero; the same holds for columns.
    return padre.isValid() ? 0 : int(registros_.size());
}

int ModeloGrilla::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloGrilla::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || size_t(i.column()) >= columnas_.size()) return {};
    const Columna& c = columnas_[size_t(i.column())];
    const bool logico = c.tipo == 'L';
    if (rol == Qt::TextAlignmentRole) {
        // These field types hold numbers and align right; the others, logical ones included, align
        // left.
        const bool numero =
            c.tipo == 'N' || c.tipo == 'F' || c.tipo == 'I' || c.tipo == 'B' || c.tipo == 'Y';
        return int((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    // The check state is answered for logical columns only, since returning any value for that
    // role would make Qt draw a checkbox in the other columns too. This early exit also avoids
    // reading the record for roles that do not need it.
    if (rol != Qt::DisplayRole && !(logico && rol == Qt::CheckStateRole)) return {};
    const tablas::Valor v = leer(registro(i.row()), c.campo);
    // A null or unreadable value counts as unchecked, because logico is consulted only after
    // es_logico confirms the type.
    if (rol == Qt::CheckStateRole) return v.es_logico() && v.logico() ? Qt::Checked : Qt::Unchecked;
    return QString::fromStdString(nucleo::texto_celda(v, c.mascara.toStdString(), c.decimales));
}

QVariant ModeloGrilla::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || seccion < 0 || size_t(seccion) >= columnas_.size()) return {};
    if (rol == Qt::DisplayRole) return columnas_[size_t(seccion)].titulo;
    if (rol == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ModeloGrilla::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    // Without the editable and user-checkable flags, the checkbox of a logical column is display
    // only.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// --- grilla_base -------------------------------------------------------------------------

grilla_base::grilla_base(QWidget* padre) : QTableView(padre) {
    setObjectName("grilla_base");
    modelo_ = new ModeloGrilla(this);
    setModel(modelo_);
    // Sin marcas de registro ni de borrado; filas y cabeceras de medida fija.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(alto_fila);
    horizontalHeader()->setFixedHeight(alto_cabecera);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // La fila entera, nunca una celda, y sigue marcada cuando la rejilla pierde el foco.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette p = palette();
    for (auto rol : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, rol, p.color(QPalette::Active, rol));
    setPalette(p);
    etiquetas_columnas_ = QStringList(modelo_->columnCount(), QString());
}

// The assigned value is stored but never inspected; the assignment itself triggers the
// configuration. It is stored first, so it stays recorded even when the file is absent or an error
// is thrown.
void grilla_base::inciar(const QVariant& v) {
    inciar_ = v;
    auto& s = contexto().sesion;
    const auto ruta = tablas::resolver_ruta(s.en_trabajo(archivo_texto_.toStdString()));
    if (!ruta) return;
    QFile f(QString::fromStdString(*ruta));
    // A missing file is tolerated above, but one that exists and cannot be opened is reported as
    // an error.
    if (!f.open(QIODevice::ReadOnly))
        throw Error(CodigoError::lectura, "No se pudo leer " + *ruta + ".", "grilla_base");
    const QByteArray texto = f.readAll();
    const auto p = nucleo::leer_parametros_grilla(texto.toStdString());
    const auto cols = nucleo::columnas_grilla(p);
    // Si el alias o un campo faltan, el error sale antes de tocar nada.
    modelo_->enlazar(QString::fromStdString(p.origen), cols);
    mascaras_ = QString::fromStdString(p.mascaras);
    anchos_ = QString::fromStdString(p.anchos);
    titulos_ = QString::fromStdString(p.titulos);
    columnas_ = QString::fromStdString(p.columnas);
    origen_ = QString::fromStdString(p.origen);
    // Widths go after enlazar, because the header has sections for the new columns only once the
    // model has been reset.
    for (size_t i = 0; i < cols.size(); ++i)
        setColumnWidth(int(i), cols[i].ancho);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    // Every configuration clears the column labels and resizes the list to the new column count,
    // so poner_etiqueta_columna has to be called after inciar.
    etiquetas_columnas_ = QStringList(modelo_->columnCount(), QString());
}

QString grilla_base::etiqueta_columna(int columna) const {
    // An index out of range yields an empty string, which ponerimagen reads as a column without a
    // mark.
    return etiquetas_columnas_.value(columna);
}

void grilla_base::poner_etiqueta_columna(int columna, const QString& campo) {
    if (columna >= 0 && columna < etiquetas_columnas_.size()) etiquetas_columnas_[columna] = campo;
}

}  // namespace veldra::ventanas
