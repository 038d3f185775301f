#pragma once

// Las marcas de verificación de una rejilla: en cada columna cuyo texto de etiqueta nombra
// un campo lógico, cada fila muestra el dibujo de la marca si el campo es verdadero y uno
// en blanco si es falso. La rejilla llama a `rutina` por cada fila que pinta, como regla
// de negrita de todas sus columnas (y responde que no).

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

namespace veldra::ventanas {

class grilla_base;

class ponerimagen : public QWidget {
    Q_OBJECT
  public:
    explicit ponerimagen(QWidget* host);

    // El nombre de la rejilla de la ventana sobre la que trabaja.
    const QString& lagrilla() const { return lagrilla_; }
    void poner_lagrilla(const QString& v) { lagrilla_ = v; }
    const QString& lacolumna() const { return lacolumna_; }
    void poner_lacolumna(const QString& v) { lacolumna_ = v; }
    // El origen de los registros de la rejilla, que `rutina` deja aquí.
    const QString& eltemporal() const { return eltemporal_; }

    QLabel* verfica() const { return verfica_; }
    QLabel* nada() const { return nada_; }

    // Hace de `rutina` la regla de cada fila de todas las columnas de la rejilla `lagrilla`.
    // Un nombre que no es de una rejilla de la ventana es un error (veldra::Error).
    void instalar();

    // Para la fila: en cada columna con un campo en su etiqueta, la marca o el blanco según
    // ese campo. Responde false (nunca negrita).
    bool rutina(int fila);
    // El dibujo que `rutina` dejó en la columna (verfica o nada); nullptr si ninguno.
    QLabel* image1(int columna) const { return image1_.value(columna, nullptr); }

  private:
    grilla_base* grilla();

    QString lagrilla_, lacolumna_, eltemporal_;
    QLabel* verfica_ = nullptr;
    QLabel* nada_ = nullptr;
    QPointer<grilla_base> grilla_;
    QHash<int, QLabel*> image1_;
};

// La regla de cada fila puesta en la rejilla: pide `rutina` y pinta el dibujo que dejó.
class delegado_imagen : public QStyledItemDelegate {
    Q_OBJECT
  public:
    delegado_imagen(ponerimagen* dueno, grilla_base* grilla);
    void paint(QPainter* p, const QStyleOptionViewItem& op, const QModelIndex& i) const override;

  private:
    ponerimagen* dueno_;
    grilla_base* grilla_;
};

}  // namespace veldra::ventanas
