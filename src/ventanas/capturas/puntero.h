#pragma once

// El puntero que entra en un control o sale de él, repartido como lo reparte Qt: para
// dibujar un control "con el puntero encima" en las capturas y para las pruebas.

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

namespace veldra::ventanas {

inline void entra_puntero(QWidget* w, QPointF donde = QPointF(2, 2)) {
    QEnterEvent e(donde, donde, w->mapToGlobal(donde));
    QApplication::sendEvent(w, &e);
}

inline void sale_puntero(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

}  // namespace veldra::ventanas
