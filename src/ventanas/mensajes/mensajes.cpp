/*
 * Opens each window as a local object that lasts until abrir returns: f_mmm parses its string for
 * mostrar_mensaje, which picks the class and ignores the answer, while f_ooo returns it.
 */
#include "mensajes.h"

#include "mensaje02.h"
#include "mensaje_amplio.h"
#include "opcion.h"

namespace veldra::ventanas {

bool mostrar_mensaje(const nucleo::ParametrosMensaje& p) {
    if (p.ventana == nucleo::VentanaMensaje::mensaje_amplio) {
        mensaje_amplio v(p);
        v.abrir();
    } else {
        mensaje02 v(p);
        v.abrir();
    }
    return true;
}

bool f_mmm(const QString& texto, double segundos) {
    return mostrar_mensaje(nucleo::leer_mensaje(texto.toStdString(), segundos));
}

QVariant f_ooo(const QString& pregunta, const QString& accion, const QString& boton) {
    opcion v(pregunta, accion, boton);
    return v.abrir();
}

}  // namespace veldra::ventanas
