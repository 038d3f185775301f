#include "titulo_ventana.h"

// Provisional hasta la entrega de las barras de título.

namespace veldra::ventanas {

titulo_ventana::titulo_ventana(QWidget* host) : QWidget(host) {}
void titulo_ventana::muestra(bool v) {
    muestra_ = v;
}
void titulo_ventana::al_cerrar(std::function<void()> a) {
    al_cerrar_ = std::move(a);
}
void titulo_ventana::poner_color(const QColor&) {}
void titulo_ventana::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
}

}  // namespace veldra::ventanas
