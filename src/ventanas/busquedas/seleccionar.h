#pragma once

// La selección múltiple: marcar cualquier número de filas de una tabla (clic o espacio sobre
// la fila), buscando por palabras como en buscar3, y devolver lo marcado como un texto. Las
// marcas y las dos tablas de trabajo son del núcleo (nucleo::SeleccionMultiple): la ventana
// le pasa lo tecleado y las pulsaciones y pinta lo que queda.
//
// "Guardar Selección" cierra devolviendo lo marcado; Esc y la "X" de la barra cierran sin
// devolver nada (quien la abrió conserva su selección).

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "nucleo/busquedas/seleccion.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;
class cuadro_buscar;
class espera_busqueda;
class ModeloSeleccion;

class seleccionar : public Ventana {
    Q_OBJECT
  public:
    // Lanza veldra::Error si la cadena no sirve o las tablas de trabajo no se crean.
    explicit seleccionar(const QString& cadena);
    ~seleccionar() override;

    // Lo que devuelve abrir(): lo marcado al guardar (cada valor de <RETORNO > como está
    // guardado y seguido de ", "), o un QVariant nulo si se salió sin guardar.

    titulo_ventana* barra() const { return barra_; }
    QLabel* lblBuscar() const { return lblBuscar_; }
    cuadro_buscar* buscar() const { return buscar_; }
    QPushButton* borrar() const { return borrar_; }  // la "X" junto al cuadro
    QTableView* grdBusqueda() const { return grdBusqueda_; }
    QPushButton* guardar() const { return guardar_; }
    QPushButton* limpiar() const { return limpiar_; }
    QPushButton* todos() const { return todos_; }
    QLabel* lblFilas() const { return lblFilas_; }
    QTimer* Timer1() const;
    espera_busqueda* espera() const { return espera_; }
    const nucleo::SeleccionMultiple& seleccion() const { return *seleccion_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void disponer();
    void listar();
    void cerrar_seleccion();
    void tocar(int fila);
    void marcar_listadas(bool tocado);
    void contar();

    std::unique_ptr<nucleo::SeleccionMultiple> seleccion_;
    bool en_busqueda_antes_ = false;
    titulo_ventana* barra_ = nullptr;
    QLabel* lblBuscar_ = nullptr;
    cuadro_buscar* buscar_ = nullptr;
    QPushButton* borrar_ = nullptr;
    QTableView* grdBusqueda_ = nullptr;
    ModeloSeleccion* modelo_ = nullptr;
    QPushButton* guardar_ = nullptr;
    QPushButton* limpiar_ = nullptr;
    QPushButton* todos_ = nullptr;
    QLabel* lblFilas_ = nullptr;
    espera_busqueda* espera_ = nullptr;
};

}  // namespace veldra::ventanas
