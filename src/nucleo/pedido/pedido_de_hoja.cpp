/*
 * Resolves the company, reads the sheet and keeps a single DatosPedido that planning and writing
 * both receive, so the two work from the same input.
 */
#include "nucleo/pedido/pedido_de_hoja.h"

#include "nucleo/comun/texto.h"
#include "nucleo/pedido/cliente_pedido.h"
#include "nucleo/veldranet/veldranet.h"

namespace veldra::nucleo {

PedidoDeHoja::PedidoDeHoja(Sesion& s, const PeticionPedido& p) : s_(s), lectura_(s) {
    auto e = empresa_pedida(s, p.empresa);
    lectura_.cambiar_archivo(p.hoja);
    // Returning here leaves datos_ unfilled and the client unchecked, so hoja_lista() must be true
    // before planear() or escribir().
    if (!hoja_lista()) return;
    datos_.carpeta_empresa = e.carpeta;
    datos_.carpeta_veldranet = carpeta_veldranet(ruta_archivo_empresas(s));
    datos_.empresa = e.empresa;
    datos_.hoja = p.hoja;
    datos_.repetir = p.repetir;
    if (!recortar(p.cliente).empty())
        datos_.cliente = cliente_del_pedido(s, e.carpeta, p.cliente, e.empresa);
}

PlanPedido PedidoDeHoja::planear() {
    return planear_pedido(s_, datos_);
}

ResultadoPedido PedidoDeHoja::escribir() {
    return escribir_pedido(s_, datos_);
}

}  // namespace veldra::nucleo
