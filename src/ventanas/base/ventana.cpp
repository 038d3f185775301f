/*
 * Base for modal frameless dialogs that hand back one value. abrir() blocks in a nested event loop
 * until cerrar() or devolver() ends it, then returns the stored value. Activation changes and
 * refreshes are passed on as signals, and Esc is turned into a click on the registered cancel
 * button.
 */
#include "ventana.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include "propiedades.h"

namespace veldra::ventanas {

Ventana::Ventana(const QString& nombre, const QString& titulo, QWidget* padre)
    : QDialog(padre ? padre : QApplication::activeModalWidget()) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Closing must not delete the window: abrir() still reads retorno_ after exec() returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QVariant Ventana::abrir() {
    exec();
    // The value is not reset between openings: after cerrar() this is whatever was stored last, or
    // an invalid QVariant if nothing was.
    return retorno_;
}

void Ventana::devolver(const QVariant& valor) {
    retorno_ = valor;
    QDialog::done(Accepted);
}

QString Ventana::etiqueta() const {
    return etiqueta_de(this);
}
void Ventana::poner_etiqueta(const QString& t) {
    // The qualifier is needed because the member of the same name hides the free function.
    ventanas::poner_etiqueta(this, t);
}
QString Ventana::comentario() const {
    return comentario_de(this);
}
void Ventana::poner_comentario(const QString& t) {
    ventanas::poner_comentario(this, t);
}

void Ventana::siempre_encima(bool si) {
    // Qt hides a visible window when its flags change, so it has to be shown again afterwards.
    setWindowFlag(Qt::WindowStaysOnTopHint, si);
}

void Ventana::refrescar() {
    emit refrescada();
    update();
}

void Ventana::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            emit activada();
        else
            emit desactivada();
    }
}

void Ventana::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // The QPointer turns null if the button is destroyed, so Esc then does nothing.
        if (cancelar_ && cancelar_->isVisible() && cancelar_->isEnabled()) cancelar_->click();
        // Esc stops here in every case; QDialog would otherwise reject the dialog without going
        // through the button.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Ventana::cerrar() {
    QDialog::done(Rejected);
}

}  // namespace veldra::ventanas
