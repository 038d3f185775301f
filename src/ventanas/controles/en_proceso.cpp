#include "en_proceso.h"

namespace veldra::ventanas {

en_proceso::en_proceso(QWidget* padre) : QLabel("En Proceso...", padre) {
    setObjectName("en_proceso");
    setAlignment(Qt::AlignCenter);
    setStyleSheet(
        "background: #F2B705; color: #000000; border-radius: 2px; font: bold 11pt 'DejaVu Sans';");
    resize(160, 32);
    lower();
    hide();
}

void en_proceso::mostrar(bool m) {
    mostrar_ = m;
    if (m)
        raise();
    else
        lower();
    setVisible(m);
    QWidget* ventana = window();
    // Con la ventana congelada nada se pinta: el letrero se pinta ya, antes de congelarla,
    // para que se vea mientras dura la tarea.
    if (m && ventana != this) repaint();
    ventana->setUpdatesEnabled(!m);
}

}  // namespace veldra::ventanas
