/*
 * Runs the startup windows one after another, each in its own block so that it is destroyed before
 * the next step, and reads fin() while entra1 still exists to choose menu or exit.
 */
#include "ventanas/arranque/secuencia.h"

#include "ventanas/arranque/entra0.h"
#include "ventanas/arranque/entra1.h"
#include "ventanas/base/contexto.h"

namespace veldra::ventanas {

nucleo::FinArranque arrancar(const Secuencia& s) {
    {
        entra0 presentacion;
        presentacion.abrir();
    }
    nucleo::FinArranque fin;
    {
        entra1 etapas(s);
        etapas.abrir();
        fin = etapas.fin();
    }
    if (fin == nucleo::FinArranque::menu) {
        if (s.abrir_menu) s.abrir_menu();
    } else if (s.salida_sistema) {
        s.salida_sistema();
    } else {
        salida();
    }
    return fin;
}

}  // namespace veldra::ventanas
