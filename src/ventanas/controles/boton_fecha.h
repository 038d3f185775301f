#pragma once

// El botón de fecha: el dibujo calendario50x50a; un clic abre el calendario y escribe la
// fecha elegida (día/mes/año) en el control de la ventana que nombra su texto de
// etiqueta, y le da el foco. Salir del calendario sin elegir deja ese control vacío.

#include <QDate>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "boton_dibujo.h"

namespace veldra::ventanas {

// La fecha como la escribe el programa en una caja: dd, separador, mm, separador, aaaa.
std::string texto_de_fecha(const QDate& fecha);

// Escribe la fecha en el control: el texto "dd/MM/yyyy" (o vacío) en una caja de texto,
// la fecha en un QDateEdit (vacío si es nula); en otro control, su propiedad "valor".
void poner_fecha(QWidget* control, const QDate& fecha);

class boton_fecha : public boton_dibujo {
    Q_OBJECT
  public:
    // Etiqueta de diseño "campo de la forma": quien lo coloca pone el nombre de su control.
    explicit boton_fecha(QWidget* padre);
    // Lo que hace el clic. Un nombre que la ventana no tiene es un error (veldra::Error).
    void pulsar() override;
};

}  // namespace veldra::ventanas
