#pragma once

// El botón de buscar cliente: "Buscar Cliente" con la lupa; un clic abre buscar3 sobre
// la tabla abierta con el alias "clientes" y escribe la cédula o RIF elegido en el control
// de la ventana que nombra su texto de etiqueta.

#include <QPushButton>
#include <QWidget>

namespace veldra::ventanas {

class boton_busca_cliente : public QWidget {
    Q_OBJECT
  public:
    // Etiqueta de diseño "cedula1": quien lo coloca pone el nombre de su control.
    explicit boton_busca_cliente(QWidget* padre);
    // Lo que hace el clic. Sin el alias "clientes" abierto, o con un nombre que la
    // ventana no tiene, es un error (veldra::Error).
    void pulsar();
    QPushButton* Command1() const { return Command1_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    QPushButton* Command1_;
};

}  // namespace veldra::ventanas
