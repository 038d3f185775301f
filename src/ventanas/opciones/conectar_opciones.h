#pragma once

// Las puertas que responde el área de ajustes.

namespace veldra::ventanas {

struct Contexto;

// La puerta `opciones` (el tercer botón del menú principal) abre para_pedido, modal.
void conectar_opciones(Contexto& c);

}  // namespace veldra::ventanas
