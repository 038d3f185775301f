/*
 * Passes one Contexto to the connecting function of each window area in turn: searches, options,
 * order, order sheet, calculator and help. It travels by reference, so the six of them work on the
 * caller's own object and not on a copy.
 */
#include "puertas_programa.h"

#include "ventanas/base/contexto.h"
#include "ventanas/busquedas/conectar_busquedas.h"
#include "ventanas/herramientas/conectar_ayuda.h"
#include "ventanas/herramientas/conectar_calculadora.h"
#include "ventanas/hoja_pedido/conectar_hoja_pedido.h"
#include "ventanas/opciones/conectar_opciones.h"
#include "ventanas/pedido/conectar_pedido.h"

namespace veldra::app {

void abrir_puertas(ventanas::Contexto& contexto) {
    // Una línea por área: cada una conecta sus ventanas a sus puertas.
    ventanas::conectar_busquedas(contexto);
    ventanas::conectar_opciones(contexto);
    ventanas::conectar_pedido(contexto);
    ventanas::conectar_hoja_pedido(contexto);
    ventanas::conectar_calculadora(contexto);
    ventanas::conectar_ayuda(contexto);
}

}  // namespace veldra::app
