#include "proceso.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "contexto.h"

namespace veldra::ventanas {

ventana_proceso::ventana_proceso() {
    setObjectName("pedidos_veldra");
    setWindowTitle(QString());
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setFixedSize(1, 1);
    move(0, 0);
}

atajo_calculadora* atajo_calculadora::instalar(QObject* dueno) {
    auto* a = new atajo_calculadora(dueno);
    QCoreApplication::instance()->installEventFilter(a);
    return a;
}

bool atajo_calculadora::eventFilter(QObject* o, QEvent* e) {
    // El mismo evento de tecla pasa por cada widget de la cadena; solo cuenta el que llega
    // a una ventana (el primero que recibe la aplicación con ese destino).
    if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F3 && !k->isAutoRepeat() && k->modifiers() == Qt::NoModifier) {
            emit contexto().puertas.calculadora();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

}  // namespace veldra::ventanas
