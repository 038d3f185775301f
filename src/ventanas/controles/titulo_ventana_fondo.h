#pragma once

// La barra estándar dibujada sobre un fondo (barra-titulo): activa se ve el dibujo con el
// título en negro; inactiva se quita el dibujo y queda el gris cc_cemento con el título en
// blanco. Empieza activa.

#include "titulo_ventana.h"

namespace veldra::ventanas {

class titulo_ventana_fondo : public titulo_ventana {
    Q_OBJECT
  public:
    explicit titulo_ventana_fondo(QWidget* host);
    QLabel* fondo() const { return fondo_; }

  protected:
    void pintar_estado(bool v) override;
    void colorear_botones(const QColor& c) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    QLabel* fondo_ = nullptr;
};

}  // namespace veldra::ventanas
