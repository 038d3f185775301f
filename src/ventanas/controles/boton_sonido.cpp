/*
 * Asks the desktop to open an audio file on a click, taking its name from the comentario at that
 * moment.
 */
#include "boton_sonido.h"

#include <QDesktopServices>
#include <QUrl>

#include "boton_audio.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

boton_sonido::boton_sonido(QWidget* padre)
    : boton_dibujo(padre, "boton_sonido", "boton-siguiente1x30.bmp", QSize(30, 30)) {
    poner_comentario(this, "calculo-de-precio.mp3");
}

void boton_sonido::pulsar() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(ruta_audio(comentario_de(this))));
}

}  // namespace veldra::ventanas
