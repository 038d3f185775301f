#pragma once

// El vigía de la prueba del ciclo: un solo temporizador que, en cada vuelta del bucle de
// eventos, mira la ventana modal de encima y le hace el paso que le toca, por la clase de la
// ventana y por el orden del guion.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>

#include "ventanas/arranque/entra0.h"
#include "ventanas/arranque/entra1.h"
#include "ventanas/arranque/entra2.h"
#include "ventanas/mensajes/mensaje_base.h"

namespace veldra::pruebas {

inline void disparar(QTimer* t) {
    QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

inline void hasta_que_pare(QTimer* t) {
    for (int n = 0; t->isActive() && n < 2000; ++n)
        disparar(t);
}

// El vigía: cada vuelta del bucle de eventos mira la ventana modal de encima. Las pantallas
// de inicio se llevan a mano hasta su final; a las demás les toca el siguiente paso del guion
// cuando están como el paso espera. El paso corre desde la cola, no desde el vigía: abre
// ventanas modales, y este temporizador no vuelve a saltar mientras su manejador no acabe.
// Un aviso que ningún paso espera falla y se cierra; tras demasiadas vueltas se cierra todo y
// la prueba falla con el paso en que se quedó.
class Vigia {
  public:
    Vigia() {
        t_.setInterval(0);
        QObject::connect(&t_, &QTimer::timeout, [this] { mirar(); });
        t_.start();
    }
    ~Vigia() { EXPECT_TRUE(pasos_.empty()) << "se quedó en el paso " << pasos_.front().nombre; }

    // Un paso para la ventana de la clase V, cuando `lista` diga que está para él.
    template <class V>
    void luego(std::string nombre, std::function<void(V*)> hacer,
               std::function<bool(V*)> lista = nullptr) {
        pasos_.push_back({std::move(nombre),
                          [lista](QWidget* m) {
                              auto* v = qobject_cast<V*>(m);
                              return v && (!lista || lista(v));
                          },
                          [hacer](QWidget* m) { hacer(qobject_cast<V*>(m)); }});
    }

    QStringList vistas;   // las ventanas, en el orden en que aparecieron encima
    bool quieto = false;  // mientras una captura atiende eventos, ningún paso empieza

  private:
    struct Paso {
        std::string nombre;
        std::function<bool(QWidget*)> es;
        std::function<void(QWidget*)> hacer;
    };
    static constexpr int tope_vueltas = 100000;  // un ciclo sano da unas 160

    void mirar() {
        if (++vueltas_ > tope_vueltas) {
            ADD_FAILURE() << "el ciclo no acaba; paso pendiente: "
                          << (pasos_.empty() ? "ninguno" : pasos_.front().nombre)
                          << "; ventanas vistas: " << vistas.join(' ').toStdString();
            t_.stop();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        if (vistas.isEmpty() || vistas.back() != m->objectName()) vistas << m->objectName();
        // Sin pantalla nadie devuelve la ventana activa a la de abajo cuando la de encima se
        // cierra: en el escritorio lo hace el gestor de ventanas, y aquí el vigía. Así el menú,
        // con la salida confirmada, se cierra y acaba el bucle del programa.
        if (!m->isActiveWindow()) m->activateWindow();
        if (arranque(m) || pendiente_ || quieto) return;
        if (!pasos_.empty() && pasos_.front().es(m)) {
            auto hacer = std::move(pasos_.front().hacer);
            pasos_.pop_front();
            pendiente_ = true;
            QTimer::singleShot(0, m, [this, hacer, m] {
                pendiente_ = false;
                hacer(m);
            });
            return;
        }
        if (auto* aviso = qobject_cast<ventanas::mensaje_base*>(m)) {
            ADD_FAILURE() << "aviso inesperado: " << aviso->parametros().titulo << "|"
                          << aviso->parametros().texto;
            aviso->cerrar();
        } else if (auto* caja = qobject_cast<QMessageBox*>(m)) {
            ADD_FAILURE() << "cuadro inesperado: " << caja->text().toStdString();
            caja->button(QMessageBox::Ok) ? caja->button(QMessageBox::Ok)->click() : caja->reject();
        }
    }
    // Las pantallas de inicio, hasta el final de sus animaciones.
    bool arranque(QWidget* m) {
        if (auto* v = qobject_cast<ventanas::entra0*>(m)) {
            hasta_que_pare(v->Timer1());
            disparar(v->cierre());
        } else if (auto* v = qobject_cast<ventanas::entra2*>(m)) {
            hasta_que_pare(v->mostrarbox());
            hasta_que_pare(v->desvanecido());
        } else if (auto* v = qobject_cast<ventanas::entra1*>(m)) {
            hasta_que_pare(v->cambiacolor());
            if (v->activador()->isActive() && !pendiente_) {
                pendiente_ = true;
                QTimer::singleShot(0, v, [this, v] {
                    pendiente_ = false;
                    disparar(v->activador());
                });
            }
        } else {
            return false;
        }
        return true;
    }

    QTimer t_;
    std::deque<Paso> pasos_;
    bool pendiente_ = false;
    int vueltas_ = 0;
};

}  // namespace veldra::pruebas
