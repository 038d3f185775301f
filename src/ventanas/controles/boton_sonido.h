#pragma once

// El botón de sonido: el dibujo boton-siguiente1x30; un clic le pide al escritorio que
// reproduzca el audio de la carpeta "audio" que nombra su texto de comentario (de diseño
// "calculo-de-precio.mp3"). La respuesta del escritorio no se mira.

#include <QPushButton>
#include <QWidget>

#include "boton_dibujo.h"

namespace veldra::ventanas {

class boton_sonido : public boton_dibujo {
    Q_OBJECT
  public:
    explicit boton_sonido(QWidget* padre);
    void pulsar() override;
};

}  // namespace veldra::ventanas
