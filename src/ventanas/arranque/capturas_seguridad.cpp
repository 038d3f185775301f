// Las capturas de la ventana de entrada: pidiendo la clave inicial dos veces (la carpeta de
// las capturas es nueva y no tiene clave inicial), al abrirse con usuarios y tras una
// contraseña equivocada, con el aviso que la acompaña. La hora del reloj se fija para que
// la imagen no cambie de una vez a otra; los temporizadores se paran y se disparan a mano.

#include <QMessageBox>
#include <QTimer>

#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/abridor.h"
#include "ventanas/arranque/seguridad.h"
#include "ventanas/base/contexto.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/controles/solohora.h"

namespace veldra::ventanas {

namespace {

void disparar(QTimer* t, int veces) {
    for (int i = 0; i < veces; ++i)
        QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

// Los temporizadores parados tras `tics` de espera, con el reloj en su hora.
void preparar(seguridad& v, int tics) {
    v.Timer1()->stop();
    v.animacion()->stop();
    disparar(v.Timer1(), tics);
    disparar(v.animacion(), 3);
    v.reloj()->actualizar();
    v.reloj()->Timer1()->stop();
}

// Los usuarios de ejemplo, en la tabla de la carpeta de las capturas.
void poner_usuarios(nucleo::Sesion& s) {
    if (!nucleo::abrir(s, "usuario", "", s.g.alias_usuario)) return;
    auto& t = s.areas.tabla(s.g.alias_usuario);
    for (const char* n : {"USUARIO INICIAL", "ANA PEREZ", "LUIS TORRES"})
        t.agregar({{t.indice_obligatorio("nombre"), n},
                   {t.indice_obligatorio("clave"), nucleo::resumir_clave("VELDRA")}});
    s.areas.cerrar_todas();
}

}  // namespace

void capturar_seguridad(Capturador& c) {
    Contexto& cx = contexto();
    auto& s = cx.sesion;
    const auto ahora = cx.ahora;
    cx.ahora = [] { return QDateTime(QDate(2026, 12, 22), QTime(9, 41, 27)); };
    bool pidio = false;
    {
        seguridad v;
        pidio = v.pide_clave_inicial();
        preparar(v, 40);
        v.clave_nueva()->setText("CLAVE1");
        v.clave_repetida()->setText("CLA");
        v.clave_nueva()->deselect();
        c.guardar(&v, "seguridad_clave_inicial");
        v.cerrar();
    }
    if (pidio) poner_usuarios(s);
    {
        seguridad v;
        preparar(v, 60);
        v.Combo1()->setCurrentText("ANA PEREZ");
        v.clave()->setText("VEL");
        v.clave()->deselect();
        c.guardar(&v, "seguridad_inicio");
        // Lo que ve quien se equivoca: la caja vacía otra vez y el aviso con su intento.
        v.clave()->setText("NOESESTA");
        disparar(v.Timer1(), 90);
        v.confirmar();
        c.guardar(&v, "seguridad_clave_equivocada");
        QMessageBox aviso(QMessageBox::Warning, QString::fromStdString(s.g.c_aviso1),
                          QString("CLAVE INVALIDA, Intento %1 de 3").arg(v.xcuenta()));
        c.guardar(&aviso, "seguridad_clave_equivocada_aviso");
        v.cerrar();
    }
    s.areas.cerrar_todas();
    cx.ahora = ahora;
}

}  // namespace veldra::ventanas
