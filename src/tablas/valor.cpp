/*
 * Names a value's active type for messages.
 */
#include "valor.h"

namespace veldra::tablas {

const char* Valor::nombre_tipo() const {
    // The order must match the alternatives of Valor::Dato: index 0 is std::monostate, index 6 is
    // Binario.
    static constexpr const char* nombres[] = {"nulo",   "texto",        "número", "fecha",
                                              "lógico", "fecha y hora", "binario"};
    return nombres[dato_.index()];
}

}  // namespace veldra::tablas
