/*
 * Stores and finds variables under a key lowercased in ASCII only, so storing TOTAL then total
 * overwrites, while Ñ and ñ stay distinct.
 */
#include "variables.h"

#include "texto_utf8.h"

namespace veldra::expresion {

void VariablesFijas::poner(std::string_view nombre, tablas::Valor valor) {
    valores_[minusculas_ascii(nombre)] = std::move(valor);
}

std::optional<tablas::Valor> VariablesFijas::valor(std::string_view nombre) const {
    auto it = valores_.find(minusculas_ascii(nombre));
    if (it == valores_.end()) return std::nullopt;
    return it->second;
}

}  // namespace veldra::expresion
