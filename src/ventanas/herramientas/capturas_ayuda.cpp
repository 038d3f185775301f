// Las capturas del calendario (el mes de hoy y un día bajo el puntero), del contacto, del
// manual propio y del menú de cambio de módulo con un módulo ya abierto.

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFileInfo>

#include "calendario2.h"
#include "contacto.h"
#include "manual5.h"
#include "menu_cambio.h"
#include "nucleo/sesion/instalacion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/capturas/capturas.h"

namespace veldra::ventanas {

namespace {

// Lo que la captura cambia en el contexto, devuelto como estaba al terminar.
struct ContextoGuardado {
    explicit ContextoGuardado(Contexto& c)
        : c_(c), ahora_(c.ahora), ajustes_(c.ajustes), ventanas_(c.g().c_ventanas) {}
    ~ContextoGuardado() {
        c_.ahora = ahora_;
        c_.ajustes = ajustes_;
        c_.g().c_ventanas = ventanas_;
    }
    Contexto& c_;
    std::function<QDateTime()> ahora_;
    nucleo::AjustesInstalacion ajustes_;
    std::string ventanas_;
};

void entrar(QWidget* w) {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

void capturar_ayuda(Capturador& c) {
    Contexto& cx = contexto();
    ContextoGuardado guardado(cx);
    // Una fecha fija: las capturas no dependen del día en que se hacen.
    cx.ahora = [] { return QDateTime(QDate(2026, 12, 22), QTime(10, 30, 0)); };
    {
        calendario2 v;
        c.guardar(&v, "calendario2");
        entrar(v.casilla(18));
        entrar(v.flecha("c_md"));
        c.guardar(&v, "calendario2-encima");
        v.hide();
    }
    {
        contacto v;
        c.guardar(&v, "contacto");
        v.hide();
    }
    {
        // El manual propio, el de una instalación sin dirección de manual en línea: se
        // muestra sin red. Sin el manual instalado no hay nada que capturar.
        cx.ajustes.valores[nucleo::clave_instalacion::web_manual].clear();
        manual5 v("CICLO", "El ciclo de un pedido");
        if (v.es_local() &&
            QFileInfo::exists(QString::fromStdString(cx.sesion.recurso(nucleo::archivo_manual)))) {
            c.guardar(&v, "manual5");
            v.hide();
        }
    }
    {
        cx.g().c_ventanas = "GENERA_XLS,MENU_VENTAS";
        menu_cambio v("genera_xls");
        c.guardar(&v, "menu_cambio");
        v.hide();
    }
}

}  // namespace veldra::ventanas
