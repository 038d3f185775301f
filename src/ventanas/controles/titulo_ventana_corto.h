#pragma once

// La barra corta: el título (precedido de un blanco), el arrastre y el botón de cerrar;
// sin estado activo o inactivo, sin ayuda y sin cambio de módulo.

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace veldra::ventanas {

class boton_barra;

class titulo_ventana_corto : public QWidget {
    Q_OBJECT
  public:
    explicit titulo_ventana_corto(QWidget* host);

    QLabel* Label1() const { return Label1_; }
    QPushButton* salida() const;
    // Lo que hace el clic de `salida` (por omisión, cerrar la ventana que la aloja).
    void al_cerrar(std::function<void()> accion) { al_cerrar_ = std::move(accion); }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void colocar();

    QLabel* Label1_ = nullptr;
    boton_barra* salida_ = nullptr;
    std::function<void()> al_cerrar_;
};

}  // namespace veldra::ventanas
