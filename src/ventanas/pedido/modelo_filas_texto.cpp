/*
 * Serves rows of strings to Qt's table views on demand, turning a cell into a QString only when a
 * view asks for it.
 */
#include "ventanas/pedido/modelo_filas_texto.h"

namespace veldra::ventanas {

ModeloFilasTexto::ModeloFilasTexto(std::vector<std::string> titulos, nucleo::FilasTexto filas,
                                   std::set<int> numeros, QObject* padre)
    : QAbstractTableModel(padre),
      titulos_(std::move(titulos)),
      filas_(std::move(filas)),
      numeros_(std::move(numeros)) {}

int ModeloFilasTexto::rowCount(const QModelIndex& padre) const {
    // A table has no children, so a valid parent gets zero rows; only the root reports the real
    // count.
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloFilasTexto::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(titulos_.size());
}

QVariant ModeloFilasTexto::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || size_t(i.row()) >= filas_.size()) return {};
    const auto& fila = filas_[size_t(i.row())];
    // A row may be shorter than the titles: with five titles and a row of three texts, columns 3
    // and 4 show empty.
    if (rol == Qt::DisplayRole)
        return size_t(i.column()) < fila.size() ? QString::fromStdString(fila[size_t(i.column())])
                                                : QString();
    if (rol == Qt::TextAlignmentRole && numeros_.count(i.column()))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloFilasTexto::headerData(int seccion, Qt::Orientation o, int rol) const {
    // Vertical headers, other roles and sections out of range go to the base class, which numbers
    // sections by default.
    if (o != Qt::Horizontal || rol != Qt::DisplayRole || seccion < 0 ||
        size_t(seccion) >= titulos_.size())
        return QAbstractTableModel::headerData(seccion, o, rol);
    return QString::fromStdString(titulos_[size_t(seccion)]);
}

}  // namespace veldra::ventanas
