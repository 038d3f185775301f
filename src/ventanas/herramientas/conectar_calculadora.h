#pragma once

// La puerta de F3: abre la calculadora, o vuelve a traer al frente la que ya está abierta.

namespace veldra::ventanas {

struct Contexto;

void conectar_calculadora(Contexto& c);

}  // namespace veldra::ventanas
