// f_saca, que saca el valor de una etiqueta de una cadena de parámetros escrita a mano. La
// entrada: etiqueta, cadena y límite separados por un byte 0 (lo que falte queda vacío; sin
// límite se usa ">"). Nunca debe fallar.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "nucleo/comun/etiquetas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    std::string_view resto(reinterpret_cast<const char*>(datos), tamano);
    std::string_view partes[3];
    int n = 0;
    for (; n < 2; ++n) {
        auto p = resto.find('\0');
        if (p == std::string_view::npos) break;
        partes[n] = resto.substr(0, p);
        resto.remove_prefix(p + 1);
    }
    partes[n] = resto;
    std::string v = n == 2 ? veldra::nucleo::f_saca(partes[0], partes[1], partes[2])
                           : veldra::nucleo::f_saca(partes[0], partes[1]);
    // El valor sale de la cadena: nunca puede ser más largo que ella.
    if (v.size() > partes[1].size()) __builtin_trap();
    return 0;
}
