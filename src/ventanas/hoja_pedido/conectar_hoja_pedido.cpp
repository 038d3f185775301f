/*
 * Each Puertas::hoja_pedido signal builds a new genera_xls, so nothing typed in one opening
 * carries over to the next.
 */
#include "ventanas/hoja_pedido/conectar_hoja_pedido.h"

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/hoja_pedido/genera_xls.h"

namespace veldra::ventanas {

void conectar_hoja_pedido(Contexto& contexto) {
    conectar(&contexto.puertas, &Puertas::hoja_pedido, &contexto.puertas, [] {
        genera_xls ventana;
        ventana.abrir();
    });
}

}  // namespace veldra::ventanas
