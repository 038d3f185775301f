#pragma once

// Un contexto de ventanas para cada prueba: una sesión con su carpeta temporal, ajustes de
// instalación de ejemplo y una hora fija que la prueba puede mover.

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "sesion_prueba.h"
#include "ventanas/base/contexto.h"

namespace veldra::pruebas {

struct ContextoPrueba {
    ContextoPrueba() : contexto{*base.sesion} {
        contexto.ajustes.valores = {{"telefonos", "0212-555-0100"},
                                    {"mensajeria", "+58 414 555 0101"},
                                    {"web", "https://www.ejemplo.com"}};
        contexto.salida = [this] { ++salidas; };
        contexto.ahora = [this] { return hora; };
        ventanas::poner_contexto(&contexto);
    }
    ~ContextoPrueba() { ventanas::poner_contexto(nullptr); }
    nucleo::Globales& g() { return base.sesion->g; }

    SesionPrueba base;
    ventanas::Contexto contexto;
    QDateTime hora{QDate(2026, 12, 22), QTime(10, 30, 0)};
    int salidas = 0;
};

// Hace `accion` con la próxima ventana modal que se abra (la que haya encima de la actual
// cuando aparezca), desde su propio bucle de eventos. Devuelve el vigía, que se borra solo
// al actuar; quien no sepa si se abrirá una ventana lo borra al acabar, para que no actúe
// sobre la de otra prueba.
inline QTimer* con_la_proxima_modal(std::function<void(QWidget*)> accion) {
    QWidget* antes = QApplication::activeModalWidget();
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, antes, accion] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m != antes && m->isVisible()) {
            t->stop();
            t->deleteLater();
            accion(m);
        }
    });
    t->start();
    return t;
}

// El texto del cuadro de error que muestra `accion` (un clic, una tecla), aceptado en
// cuanto aparece; "" si no apareció ninguno.
inline QString texto_del_error(const std::function<void()>& accion) {
    QString texto;
    QPointer<QTimer> vigia = con_la_proxima_modal([&texto](QWidget* m) {
        auto* caja = qobject_cast<QMessageBox*>(m);
        if (!caja) return;
        texto = caja->text();
        caja->button(QMessageBox::Ok)->click();
    });
    accion();
    delete vigia.data();  // si no apareció ningún cuadro, el vigía no debe sobrevivir
    return texto;
}

}  // namespace veldra::pruebas
