// Entradas que los arneses de libFuzzer encontraron rompiendo algo, para que no vuelvan.

#include <gtest/gtest.h>

#include "expresion/expresion.h"

namespace veldra::expresion {
namespace {

// Un texto hecho solo de bytes de continuación de UTF-8 cuenta cero caracteres:
// REPLICATE dividía entre ese largo.
TEST(HallazgosFuzz, ReplicateDeUtf8RotoNoDivideEntreCero) {
    for (const char* texto : {"REPLICATE(\"\x80\", 3)", "REPLICATE(\"\x80\x80\", 1000)"}) {
        try {
            auto e = Expresion::compilar(texto);
            e.evaluar();
        } catch (const Error&) {
            // Rechazarlo con un error es válido; caerse, no.
        }
    }
}

}  // namespace
}  // namespace veldra::expresion
