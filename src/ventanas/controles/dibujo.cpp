/*
 * Supplies the visible picture and the invisible button that cover each other in a control. Dibujo
 * asks for its image again whenever its name or its size changes, and both paths end in redibujar.
 */
#include "dibujo.h"

#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

Dibujo::Dibujo(QWidget* padre, const QString& nombre_objeto, const QString& dibujo)
    : QLabel(padre), dibujo_(dibujo) {
    setObjectName(nombre_objeto);
    setScaledContents(true);
    redibujar();
}

void Dibujo::poner_dibujo(const QString& dibujo) {
    dibujo_ = dibujo;
    redibujar();
}

void Dibujo::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    redibujar();
}

void Dibujo::redibujar() {
    // With no name or no area there is nothing to request, and the pixmap already set remains: an
    // empty name does not erase the picture.
    if (dibujo_.isEmpty() || width() <= 0 || height() <= 0) return;
    setPixmap(imagen(dibujo_, size()));
}

QPushButton* boton_transparente(QWidget* padre, const QString& nombre) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nombre);
    // Without this, a button inside a dialog could become the default one and answer to Enter.
    b->setAutoDefault(false);
    hacer_transparente(b);
    return b;
}

void hacer_transparente(QPushButton* b, bool transparente) {
    // Sin fondo, sin borde y con la leyenda invisible: solo se ve lo que hay debajo.
    b->setFlat(transparente);
    b->setStyleSheet(transparente
                         ? "QPushButton{background:transparent;border:none;color:transparent;}"
                         : QString());
}

}  // namespace veldra::ventanas
