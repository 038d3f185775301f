/*
 * Advances order numbers as a mixed counter of digits and capitals, and tells which texts consist
 * only of those.
 */
#include "nucleo/veldranet/proximo.h"

namespace veldra::nucleo {

std::string proximo(std::string_view numero) {
    std::string s(numero);
    for (size_t i = s.size(); i-- > 0;) {
        char& c = s[i];
        if ((c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y')) {
            ++c;
            return s;
        }
        // The carry moves left: "A9Z" turns into "A9A", "A0A" and finally "B0A".
        if (c == '9')
            c = '0';
        else if (c == 'Z')
            c = 'A';
    }
    // No character absorbed the carry: "99" comes back as "00".
    return s;
}

bool es_numero_de_pedido(std::string_view numero) {
    if (numero.empty()) return false;
    for (char c : numero)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace veldra::nucleo
