/*
 * Keeps one pointer to the current context, shared by the whole program. It must be set before
 * contexto() or salida() is called, and it is not owned here.
 */
#include "contexto.h"

#include <QCoreApplication>

#include "tablas/error.h"

namespace veldra::ventanas {

namespace {
Contexto* actual = nullptr;
}

Contexto& contexto() {
    if (!actual)
        throw Error(CodigoError::argumento_invalido, "Las ventanas no tienen sesión abierta",
                    "contexto");
    return *actual;
}

Contexto* contexto_si_hay() {
    return actual;
}

void poner_contexto(Contexto* c) {
    actual = c;
}

void salida() {
    Contexto& c = contexto();
    // Without a handler of its own, the context makes the event loop end with code 0.
    if (c.salida) {
        c.salida();
        return;
    }
    QCoreApplication::exit(0);
}

}  // namespace veldra::ventanas
