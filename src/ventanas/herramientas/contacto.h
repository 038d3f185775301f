#pragma once

// "Centro de Soporte": cómo llegar al soporte del proveedor (teléfonos, horario, Telegram,
// página web, correo y el fabricante con su RIF), con los valores de la instalación. Sin más
// controles que su barra de título.

#include <QLabel>
#include <QVector>

#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

class contacto : public Ventana {
    Q_OBJECT
  public:
    explicit contacto(QWidget* padre = nullptr);

    titulo_ventana* Titulo1() const { return Titulo1_; }
    // Las líneas, de arriba abajo (rótulo y valor en el mismo texto).
    const QVector<QLabel*>& lineas() const { return lineas_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    titulo_ventana* Titulo1_ = nullptr;
    QVector<QLabel*> lineas_;
};

}  // namespace veldra::ventanas
