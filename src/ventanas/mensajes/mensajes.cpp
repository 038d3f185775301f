#include "mensajes.h"

#include "mensaje02.h"
#include "mensaje_amplio.h"
#include "opcion.h"

namespace veldra::ventanas {

bool f_mmm(const QString& texto, double segundos) {
    if (nucleo::elegir_ventana(texto.toStdString()) == nucleo::VentanaMensaje::mensaje_amplio) {
        mensaje_amplio v(texto, segundos);
        v.abrir();
    } else {
        mensaje02 v(texto, segundos);
        v.abrir();
    }
    return true;
}

QVariant f_ooo(const QString& pregunta, const QString& accion, const QString& boton) {
    opcion v(pregunta, accion, boton);
    return v.abrir();
}

}  // namespace veldra::ventanas
