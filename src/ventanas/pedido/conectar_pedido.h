#pragma once

// Une la puerta del pedido del menú principal con la ventana de crear el pedido.

namespace veldra::ventanas {

struct Contexto;

// Puertas::pedido abre crea_pedido modal; quien la emite espera a que se cierre.
void conectar_pedido(Contexto& c);

}  // namespace veldra::ventanas
