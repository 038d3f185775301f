#pragma once

// La revisión de un pedido antes de escribirlo: los renglones que se escribirán (código,
// descripción, cantidad, precio y total del renglón) con el total del pedido, las filas de
// la hoja que se quedan fuera con su fila y su motivo, y los renglones cuyo precio no es el
// de la lista actual de la empresa. "Crear el Pedido" confirma (abrir() devuelve true);
// "Volver", el botón de cerrar o Esc vuelven sin escribir nada (false).

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "nucleo/pedido/revision_pedido.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

class revision_pedido : public Ventana {
    Q_OBJECT
  public:
    explicit revision_pedido(const nucleo::RevisionPedido& r, QWidget* padre = nullptr);

    titulo_ventana* barra() const { return barra_; }
    QLabel* datos() const { return datos_; }
    QLabel* resumen() const { return resumen_; }
    QTableView* renglones() const { return renglones_; }
    QLabel* resumen_omitidas() const { return resumen_omitidas_; }
    QTableView* omitidas() const { return omitidas_; }
    QLabel* resumen_diferencias() const { return resumen_diferencias_; }
    QTableView* diferencias() const { return diferencias_; }
    QPushButton* Crear() const { return crear_; }
    QPushButton* Volver() const { return volver_; }

  private:
    titulo_ventana* barra_ = nullptr;
    QLabel* datos_ = nullptr;
    QLabel* resumen_ = nullptr;
    QTableView* renglones_ = nullptr;
    QLabel* resumen_omitidas_ = nullptr;
    QTableView* omitidas_ = nullptr;
    QLabel* resumen_diferencias_ = nullptr;
    QTableView* diferencias_ = nullptr;
    QPushButton* crear_ = nullptr;
    QPushButton* volver_ = nullptr;
};

}  // namespace veldra::ventanas
