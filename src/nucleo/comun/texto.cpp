/*
 * Trims, uppercases, counts, cuts and pads UTF-8 text without a locale. Lengths are in code
 * points, found by skipping continuation bytes, so a cut does not split a letter.
 */
#include "nucleo/comun/texto.h"

namespace veldra::nucleo {

namespace {
bool blanco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool continuacion(char c) {
    return (uint8_t(c) & 0xC0) == 0x80;
}
}  // namespace

std::string_view recortar(std::string_view s) {
    while (!s.empty() && blanco(s.front()))
        s.remove_prefix(1);
    return recortar_derecha(s);
}

std::string_view recortar_derecha(std::string_view s) {
    while (!s.empty() && blanco(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string mayusculas(std::string_view s) {
    std::string r(s);
    for (size_t i = 0; i < r.size(); ++i) {
        auto c = uint8_t(r[i]);
        if (c >= 'a' && c <= 'z') {
            r[i] = char(c - 32);
        } else if (c == 0xC3 && i + 1 < r.size()) {
            // U+00E0..U+00FE (menos ÷ U+00F7) pasan a U+00C0..U+00DE: el segundo byte baja 0x20.
            auto d = uint8_t(r[i + 1]);
            // "é" is C3 A9 and becomes C3 89, "É"; the byte length does not change.
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) r[i + 1] = char(d - 0x20);
            ++i;
        }
    }
    return r;
}

size_t contar_caracteres(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!continuacion(c)) ++n;
    return n;
}

std::string cortar_caracteres(std::string_view s, size_t n) {
    size_t i = 0, k = 0;
    while (i < s.size()) {
        if (!continuacion(s[i])) {
            // The test runs only on a lead byte, so the continuation bytes of the last kept
            // character are copied before stopping.
            if (k == n) break;
            ++k;
        }
        ++i;
    }
    return std::string(s.substr(0, i));
}

std::string ajustar(std::string_view s, size_t n) {
    std::string r = cortar_caracteres(s, n);
    size_t k = contar_caracteres(r);
    // Padding counts characters, not bytes: "Ñu" adjusted to 4 gets two blanks and takes 5 bytes.
    if (k < n) r.append(n - k, ' ');
    return r;
}

}  // namespace veldra::nucleo
