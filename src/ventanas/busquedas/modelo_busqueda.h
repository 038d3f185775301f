#pragma once

// Lo que muestran las rejillas de las búsquedas: un modelo sobre las filas que el núcleo ya
// listó (nunca un control por fila: una tabla de 100.000 filas se pinta igual de rápido),
// con el título, la máscara y las mayúsculas de cada columna.

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "nucleo/busquedas/busqueda_columnas.h"
#include "nucleo/busquedas/busqueda_lista.h"
#include "nucleo/busquedas/seleccion.h"

namespace veldra::ventanas {

// El texto de una celda según su columna: la máscara numérica, o el texto llano (sin los
// blancos del relleno), en mayúsculas si la columna lo pide.
QString texto_de_columna(const nucleo::ColumnaBusqueda& c, const tablas::Valor& v);

// La rejilla de una búsqueda: solo lectura, una fila resaltada, sin editar, solo la barra
// vertical, columnas que el usuario no mueve ni ensancha. Los anchos salen del ancho de
// cada campo, repartidos en el de la rejilla; la última columna toma lo que sobre.
void preparar_rejilla(QTableView* rejilla);
void poner_anchos(QTableView* rejilla, const std::vector<nucleo::ColumnaBusqueda>& columnas);

// Las filas de buscar3 y busca. La fila elegida se ve en negrita.
class ModeloBusqueda : public QAbstractTableModel {
    Q_OBJECT
  public:
    ModeloBusqueda(const std::vector<nucleo::ColumnaBusqueda>& columnas,
                   const std::vector<nucleo::FilaBusqueda>& filas, QObject* padre);
    // Antes y después de que el núcleo reemplace las filas.
    void antes_de_cambiar() { beginResetModel(); }
    void despues_de_cambiar() { endResetModel(); }
    // El valor elegido, para marcar su fila.
    void poner_elegido(const std::string& valor);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

  private:
    const std::vector<nucleo::ColumnaBusqueda>& columnas_;
    const std::vector<nucleo::FilaBusqueda>& filas_;
    std::string elegido_;
};

// Las filas de seleccionar: la columna de `tocado` es una casilla y las filas marcadas se
// pintan de verde claro (rojo 128, verde 255, azul 128); las demás, de blanco.
class ModeloSeleccion : public QAbstractTableModel {
    Q_OBJECT
  public:
    ModeloSeleccion(const std::vector<nucleo::ColumnaBusqueda>& columnas,
                    const std::vector<nucleo::FilaSeleccion>& filas, QObject* padre);
    void antes_de_cambiar() { beginResetModel(); }
    void despues_de_cambiar() { endResetModel(); }
    // Las marcas cambiaron en el núcleo (una fila, o todas las listadas): se repintan.
    void marcas_cambiadas(int desde, int hasta);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

  private:
    const std::vector<nucleo::ColumnaBusqueda>& columnas_;
    const std::vector<nucleo::FilaSeleccion>& filas_;
};

// La casilla de `tocado`, en el centro de su columna.
class casilla_centrada : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
};

inline QColor verde_tocado() {
    return QColor(128, 255, 128);
}

}  // namespace veldra::ventanas
