#pragma once

// La rejilla configurada por archivo: sus columnas, títulos, anchos y máscaras salen de
// un archivo de texto escrito como cadena de etiquetas (<ORIGEN >, <COLUMNAS >, <TITULOS >,
// <ANCHOS >, <MASCARAS >), y muestra, sin dejar editar, los campos de un alias abierto.
// Se configura asignando `inciar` (cualquier valor).

#include <QAbstractTableModel>
#include <QTableView>
#include <QVariant>
#include <vector>

#include "nucleo/controles/formas_reglas.h"
#include "tablas/valor.h"

namespace veldra::ventanas {

// Los registros no borrados del alias, en su orden, y los campos de las columnas.
class ModeloGrilla : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct Columna {
        QString titulo;
        int campo = -1;  // índice en la tabla; -1 en la columna de diseño, sin campo
        QString mascara;
        int decimales = 0;
        char tipo = 'C';
    };
    explicit ModeloGrilla(QObject* padre);

    // Lanza veldra::Error si el alias no está abierto o le falta un campo; entonces el
    // modelo no cambia.
    void enlazar(const QString& alias, const std::vector<nucleo::ColumnaGrilla>& columnas);
    const QString& alias() const { return alias_; }
    const std::vector<Columna>& columnas() const { return columnas_; }
    // El registro de la fila (1, 2, ...); 0 fuera de rango.
    uint32_t registro(int fila) const;
    // El valor de un campo (por nombre) en el registro de la fila; nulo si no se puede.
    tablas::Valor valor(int fila, const QString& campo) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

  private:
    tablas::Valor leer(uint32_t registro, int campo) const;
    QString alias_;
    std::vector<Columna> columnas_;
    std::vector<uint32_t> registros_;
};

class grilla_base : public QTableView {
    Q_OBJECT
  public:
    explicit grilla_base(QWidget* padre);

    // Los parámetros, con sus valores de diseño.
    const QString& origen() const { return origen_; }
    void poner_origen(const QString& v) { origen_ = v; }
    const QString& columnas() const { return columnas_; }
    void poner_columnas(const QString& v) { columnas_ = v; }
    const QString& titulos() const { return titulos_; }
    void poner_titulos(const QString& v) { titulos_ = v; }
    const QString& anchos() const { return anchos_; }
    void poner_anchos(const QString& v) { anchos_ = v; }
    const QString& mascaras() const { return mascaras_; }
    void poner_mascaras(const QString& v) { mascaras_ = v; }
    const QString& archivo_texto() const { return archivo_texto_; }
    void poner_archivo_texto(const QString& v) { archivo_texto_ = v; }
    const QString& parametros() const { return parametros_; }
    void poner_parametros(const QString& v) { parametros_ = v; }

    // `cargar` solo guarda su valor; `inciar` configura la rejilla desde su archivo (si el
    // archivo no está, nada cambia).
    void cargar(const QVariant& v) { cargar_ = v; }
    const QVariant& cargar() const { return cargar_; }
    void inciar(const QVariant& v);
    const QVariant& inciar() const { return inciar_; }

    ModeloGrilla* modelo() const { return modelo_; }
    // El texto de etiqueta de cada columna (el campo que ponerimagen mira en ella).
    QString etiqueta_columna(int columna) const;
    void poner_etiqueta_columna(int columna, const QString& campo);

  private:
    ModeloGrilla* modelo_ = nullptr;
    QString origen_ = "archivo1", columnas_ = "campo1,campo2", titulos_ = "titulo1,titulo2",
            anchos_ = "100,100", mascaras_ = "!!,999", archivo_texto_ = "nombre.txt",
            parametros_ = "archivotexto";
    QVariant cargar_, inciar_;
    QStringList etiquetas_columnas_;
};

}  // namespace veldra::ventanas
