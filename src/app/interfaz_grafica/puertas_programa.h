#pragma once

// Quién responde a cada puerta de `Puertas` en el programa: cada ventana que existe se
// conecta aquí a la señal que la abre. Lo llaman el programa y las capturas.

namespace veldra::ventanas {
struct Contexto;
}

namespace veldra::app {

void abrir_puertas(ventanas::Contexto& contexto);

}  // namespace veldra::app
