#include "puertas_programa.h"

#include "ventanas/base/contexto.h"
#include "ventanas/herramientas/conectar_ayuda.h"

namespace veldra::app {

void abrir_puertas(ventanas::Contexto& contexto) {
    // Una línea por área: cada una conecta sus ventanas a sus puertas.
    ventanas::conectar_ayuda(contexto);
}

}  // namespace veldra::app
