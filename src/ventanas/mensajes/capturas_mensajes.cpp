// Las capturas de las ventanas de aviso y de opción, tras su animación de entrada.

#include "ventanas/capturas/capturas.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/mensaje02.h"
#include "ventanas/mensajes/mensaje_amplio.h"
#include "ventanas/mensajes/opcion.h"

namespace veldra::ventanas {

namespace {

// La ventana activa y con su texto ya en reposo, como la ve el usuario.
void dejar_en_reposo(mensaje_base& v) {
    v.barra()->muestra(true);
    // The loop below runs only while the timer is active, so it has to be started even though no
    // timeout is awaited.
    v.entrada()->start(10);
    // Ticks are called by hand, without the event loop, until tick_entrada stops the timer. The
    // limit of 1000 ends the loop even if the text never reports its arrival.
    for (int i = 0; i < 1000 && v.entrada()->isActive(); ++i)
        v.tick_entrada();
}

const char* texto_largo =
    "Para crear el pedido, elija primero la empresa y luego el cliente con el botón de "
    "búsqueda que está junto a la casilla \"Cliente:\".\r\rDespués abra la hoja que le "
    "devolvió el cliente o el vendedor: el sistema cuenta los productos que llevan una "
    "cantidad en la columna PEDIDO y los muestra antes de escribir nada.\r\rPor último "
    "pulse \"Crea el Pedido\"; al terminar verá cuántos renglones se crearon.";

}  // namespace

// Each window lives in its own block, so it is destroyed before the next one is built. The set
// covers both notice classes with and without a title, the audio button, left alignment, and the
// two states of the option window.
void capturar_mensajes(Capturador& c) {
    {
        mensaje02 v(
            "<MENSAJE Pedido Generado Exitosamente\rRegistros Creados: 12>"
            "<TITULO Información>");
        dejar_en_reposo(v);
        c.guardar(&v, "mensaje02-titulo");
    }
    {
        mensaje02 v("Verifique la información");
        dejar_en_reposo(v);
        c.guardar(&v, "mensaje02-sin_titulo");
    }
    {
        mensaje02 v(
            "<MENSAJE Escuche la explicación del cálculo de precios.><TITULO Ayuda>"
            "<AUDIO calculo-de-precio.mp3><TAMA_LETRA 16>");
        dejar_en_reposo(v);
        c.guardar(&v, "mensaje02-audio");
    }
    {
        mensaje_amplio v(QString("<MENSAJE ") + texto_largo +
                         "><TITULO Cómo crear el pedido><IZQUIERDA>");
        dejar_en_reposo(v);
        c.guardar(&v, "mensaje_amplio-izquierda");
    }
    {
        mensaje_amplio v(QString("<MENSAJE ") + texto_largo + ">");
        dejar_en_reposo(v);
        c.guardar(&v, "mensaje_amplio-sin_titulo");
    }
    {
        opcion o("¿Desea eliminar el registro seleccionado?", "", "Si, Eliminar");
        // One tick is the whole entrance here, so no loop is needed: the first capture has the
        // question at the top and no button, the second has it centred with the button shown.
        o.barra()->muestra(true);
        c.guardar(&o, "opcion-esperando");
        o.tick_entrada();
        c.guardar(&o, "opcion-lista");
    }
}

}  // namespace veldra::ventanas
