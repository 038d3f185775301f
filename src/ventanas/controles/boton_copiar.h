#pragma once

// El botón de copiar: el dibujo boton-copiar-02 con la sugerencia "Copiar"; un clic pone en
// el portapapeles el valor de texto del control hermano (el del mismo contenedor) que
// nombra su texto de etiqueta.

#include <QPushButton>
#include <QWidget>

#include "boton_dibujo.h"

namespace veldra::ventanas {

// El valor de texto de un control: el de una caja o etiqueta, el elegido en una lista, o
// su propiedad "valor".
QString texto_del_control(const QWidget* control);

class boton_copiar : public boton_dibujo {
    Q_OBJECT
  public:
    explicit boton_copiar(QWidget* padre);
    // Lo que hace el clic. Un hermano que falta es un error (veldra::Error).
    void pulsar() override;
};

}  // namespace veldra::ventanas
