/*
 * Turns the value of a sibling control into plain text and puts it on the clipboard when the
 * button is clicked.
 */
#include "boton_copiar.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

// The first cast that matches decides, and a QTextEdit loses its formatting. The pointer must not
// be null: a null fails each cast and reaches the property() call.
QString texto_del_control(const QWidget* control) {
    if (auto* c = qobject_cast<const QLineEdit*>(control)) return c->text();
    if (auto* c = qobject_cast<const QTextEdit*>(control)) return c->toPlainText();
    if (auto* c = qobject_cast<const QPlainTextEdit*>(control)) return c->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
    if (auto* c = qobject_cast<const QAbstractSpinBox*>(control)) return c->text();
    if (auto* c = qobject_cast<const QLabel*>(control)) return c->text();
    return control->property("valor").toString();
}

boton_copiar::boton_copiar(QWidget* padre)
    : boton_dibujo(padre, "boton_copiar", "boton-copiar-02.png", QSize(24, 24), "Copiar") {}

void boton_copiar::pulsar() {
    // The sibling is looked up on each click, so a later change of the etiqueta takes effect.
    QWidget* hermano = buscar_hermano(this, etiqueta_de(this), "boton_copiar");
    QGuiApplication::clipboard()->setText(texto_del_control(hermano));
}

}  // namespace veldra::ventanas
