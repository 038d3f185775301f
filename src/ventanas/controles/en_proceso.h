#pragma once

// El letrero "En Proceso..." de una tarea larga: delante de todo mientras dura, y la
// ventana congelada (sin repintar) hasta que termina.

#include <QLabel>

namespace veldra::ventanas {

class en_proceso : public QLabel {
    Q_OBJECT
  public:
    explicit en_proceso(QWidget* padre = nullptr);

    void mostrar(bool m);
    bool mostrar() const { return mostrar_; }

  private:
    bool mostrar_ = false;
};

}  // namespace veldra::ventanas
