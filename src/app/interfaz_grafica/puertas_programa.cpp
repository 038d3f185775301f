#include "puertas_programa.h"

#include "ventanas/base/contexto.h"
#include "ventanas/herramientas/conectar_calculadora.h"

namespace veldra::app {

void abrir_puertas(ventanas::Contexto& contexto) {
    // Una línea por área: cada una conecta sus ventanas a sus puertas.
    (void)contexto;
    ventanas::conectar_calculadora(contexto);
}

}  // namespace veldra::app
