#pragma once

// Las puertas de las búsquedas: `busqueda` abre busca, `busqueda3` abre buscar3 y
// `seleccion` abre seleccionar, cada una con la cadena de etiquetas que llega.

namespace veldra::ventanas {

struct Contexto;

void conectar_busquedas(Contexto& c);

}  // namespace veldra::ventanas
