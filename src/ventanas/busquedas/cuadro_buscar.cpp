#include "ventanas/busquedas/cuadro_buscar.h"

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/controles/validador_mayusculas.h"

namespace veldra::ventanas {

cuadro_buscar::cuadro_buscar(QWidget* padre) : QLineEdit(padre) {
    setObjectName("buscar");
    setValidator(new ValidadorMayusculas(this));
    setMaxLength(60);
    setStyleSheet(
        "QLineEdit { font: bold 12pt 'DejaVu Sans Mono'; background: #FFFFFF; color: #000000;"
        " border: 2px solid #7FA7CC; border-radius: 3px; padding-left: 4px; }"
        "QLineEdit:focus { border-color: #00548F; }");
}

void cuadro_buscar::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Al volver al cuadro lo escrito queda seleccionado: la próxima tecla empieza de nuevo.
    // Después del evento, porque un clic del ratón deja el cursor donde cae.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

espera_busqueda::espera_busqueda(QLineEdit* cuadro, QObject* padre, std::function<void()> buscar)
    : QObject(padre), Timer1_(new QTimer(this)), buscar_(std::move(buscar)) {
    Timer1_->setObjectName("Timer1");
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(espera_ms);
    // textChanged y no textEdited: el botón "X" de seleccionar vacía el cuadro y también
    // vuelve a listar.
    conectar(cuadro, &QLineEdit::textChanged, this, [this] {
        ultima_tecla_ = contexto().ahora();
        Timer1_->start(espera_ms);
    });
    conectar(Timer1_, &QTimer::timeout, this, [this] { al_saltar(); });
}

void espera_busqueda::al_saltar() {
    const qint64 pasado =
        ultima_tecla_.isValid() ? ultima_tecla_.msecsTo(contexto().ahora()) : qint64(espera_ms);
    if (pasado >= 0 && pasado < espera_ms) {
        Timer1_->start(int(espera_ms - pasado));
        return;
    }
    Timer1_->stop();
    buscar_();
}

}  // namespace veldra::ventanas
