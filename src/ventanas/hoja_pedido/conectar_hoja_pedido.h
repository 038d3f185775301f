#pragma once

// La puerta del menú principal hacia la hoja de pedido.

namespace veldra::ventanas {

struct Contexto;

// Conecta Puertas::hoja_pedido a abrir genera_xls, modal, y esperar a que se cierre.
void conectar_hoja_pedido(Contexto& contexto);

}  // namespace veldra::ventanas
