/*
 * Answers the opciones door by building para_pedido on the stack and running abrir on it, afresh
 * each time.
 */
#include "conectar_opciones.h"

#include "para_pedido.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"

namespace veldra::ventanas {

void conectar_opciones(Contexto& c) {
    conectar(&c.puertas, &Puertas::opciones, &c.puertas, [] {
        para_pedido v;
        v.abrir();
    });
}

}  // namespace veldra::ventanas
