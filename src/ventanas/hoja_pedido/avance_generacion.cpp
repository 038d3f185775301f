#include "ventanas/hoja_pedido/avance_generacion.h"

#include <QCoreApplication>

#include "ventanas/controles/progreso.h"

namespace veldra::ventanas {

AvanceGeneracion::AvanceGeneracion(ventanas::progreso* barra, QLabel* rotulo)
    : barra_(barra), rotulo_(rotulo) {}

AvanceGeneracion::~AvanceGeneracion() {
    esconder();
}

void AvanceGeneracion::esconder() {
    if (barra_) barra_->hide();
    if (rotulo_) rotulo_->hide();
}

void AvanceGeneracion::aviso(const std::string& titulo, const std::string& texto) {
    esconder();
    InterfazVentanas::aviso(titulo, texto);
}

void AvanceGeneracion::progreso(const std::string& que, long hecho, long total) {
    ++avances_;
    if (rotulo_) {
        rotulo_->setText(QString::fromStdString(que));
        rotulo_->show();
    }
    if (barra_) {
        barra_->valor(total > 0 ? 100.0 * double(hecho) / double(total) : 0.0);
        barra_->show();
    }
    // Solo lo que no viene del usuario: que se pinte y corran los relojes, pero que un clic
    // no lance otra generación ni cierre la ventana a mitad de escribir.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace veldra::ventanas
