#include "caja_ajuste.h"

#include <QFocusEvent>

namespace veldra::ventanas {

caja_ajuste::caja_ajuste(QWidget* padre, const QString& nombre, int largo) : QLineEdit(padre) {
    setObjectName(nombre);
    setMaxLength(largo);
    setStyleSheet(
        "QLineEdit { font: 10pt 'DejaVu Sans'; background: #FFFFFF; color: #000000;"
        " border: 1px solid #7FA7CC; border-radius: 3px; padding: 2px 4px; }"
        "QLineEdit:focus { border: 2px solid #00548F; }");
}

void caja_ajuste::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    selectAll();
    entro_con_clic_ = e->reason() == Qt::MouseFocusReason;
}

void caja_ajuste::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (entro_con_clic_) {
        entro_con_clic_ = false;
        // Si arrastró para marcar una parte, esa parte vale: solo el clic simple selecciona todo.
        if (!hasSelectedText()) selectAll();
    }
}

}  // namespace veldra::ventanas
