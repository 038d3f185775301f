#include "boton_audio.h"

// Provisional hasta la entrega de los botones.

namespace veldra::ventanas {

boton_audio::boton_audio(QWidget* padre) : QWidget(padre) {}
void boton_audio::poner_audio(const QString&) {}
bool boton_audio::sonando() const {
    return false;
}

}  // namespace veldra::ventanas
