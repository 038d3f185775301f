#pragma once

// El mosaico que borra, con confirmación, el registro actual de un alias. Se pone dentro
// de otro contenedor y toma todo su tamaño.

#include <QPushButton>
#include <QWidget>

namespace veldra::ventanas {

class borrar_dato : public QWidget {
    Q_OBJECT
  public:
    explicit borrar_dato(QWidget* padre = nullptr);

    void elarchivo(const QString& v) { elarchivo_ = v; }
    QString elarchivo() const { return elarchivo_; }
    // Se lleva, pero no se usa.
    void lacondicion(const QString& v) { lacondicion_ = v; }
    QString lacondicion() const { return lacondicion_; }
    // El número del registro actual del alias, que le da el anfitrión (1, 2, ...); 0 quiere
    // decir que el alias está en su final.
    void registro(long r) { registro_ = r; }
    long registro() const { return registro_; }

    QPushButton* boton() const { return boton_; }

    // Lo que hace el clic: pregunta y, si se confirma, borra. El resultado queda en la
    // propiedad "accion" de la ventana que lo aloja.
    void borrar();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QString elarchivo_;
    QString lacondicion_;
    long registro_ = 0;
    QPushButton* boton_ = nullptr;
};

}  // namespace veldra::ventanas
