#pragma once

// Las listas de la revisión de un pedido: un modelo sobre las filas de texto que arma el
// núcleo, nunca un elemento por celda. Con una hoja de 1.048.575 renglones, una QTableWidget
// llena pedía 1,2 GB y segundo y medio más; este modelo, lo que ya ocupan las filas.

#include <QAbstractTableModel>
#include <set>
#include <string>
#include <vector>

#include "nucleo/pedido/revision_pedido.h"

namespace veldra::ventanas {

class ModeloFilasTexto : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `numeros`: las columnas que se alinean a la derecha.
    ModeloFilasTexto(std::vector<std::string> titulos, nucleo::FilasTexto filas,
                     std::set<int> numeros, QObject* padre);
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

  private:
    std::vector<std::string> titulos_;
    nucleo::FilasTexto filas_;
    std::set<int> numeros_;
};

}  // namespace veldra::ventanas
