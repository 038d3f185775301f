/*
 * Connects the order signal to a handler that builds the window on the stack, a fresh one per
 * emission.
 */
#include "ventanas/pedido/conectar_pedido.h"

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/pedido/crea_pedido.h"

namespace veldra::ventanas {

void conectar_pedido(Contexto& c) {
    conectar(&c.puertas, &Puertas::pedido, &c.puertas, [] {
        crea_pedido v;
        v.abrir();
    });
}

}  // namespace veldra::ventanas
