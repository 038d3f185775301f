#include "puertas_programa.h"

#include "ventanas/base/contexto.h"

namespace veldra::app {

void abrir_puertas(ventanas::Contexto& contexto) {
    // Una línea por área: cada una conecta sus ventanas a sus puertas.
    (void)contexto;
}

}  // namespace veldra::app
