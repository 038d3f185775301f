#pragma once

// El botón de guardar: "Guardar" con el dibujo guarda2-45x45 sobre un marco gris que se
// vuelve azul mientras tiene el foco; un clic llama al método `guardar` de la ventana que
// lo aloja (una ranura o un método Q_INVOKABLE).

#include <QPushButton>
#include <QWidget>

namespace veldra::ventanas {

class boton_guardar : public QWidget {
    Q_OBJECT
  public:
    explicit boton_guardar(QWidget* padre);
    QPushButton* Command1() const { return Command1_; }
    // Lo que hace el clic. Una ventana sin `guardar` es un error (veldra::Error).
    void pulsar();
    bool con_foco() const { return con_foco_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void colorear();

    bool con_foco_ = false;
    QPushButton* Command1_;
};

}  // namespace veldra::ventanas
