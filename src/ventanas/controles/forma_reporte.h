#pragma once

// La ventana de la vista preliminar de un reporte: modal, maximizada y siempre encima, con
// su barra de título y una hoja con desplazamiento donde el motor de reportes pone la vista.

#include <QScrollArea>

#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

class forma_reporte : public Ventana {
    Q_OBJECT
  public:
    explicit forma_reporte(QWidget* padre = nullptr);

    titulo_ventana* barra() const { return barra_; }
    QScrollArea* hoja() const { return hoja_; }
    // Pone la vista del reporte en la hoja (la ventana se queda con ella).
    void poner_vista(QWidget* vista);

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    titulo_ventana* barra_ = nullptr;
    QScrollArea* hoja_ = nullptr;
};

}  // namespace veldra::ventanas
