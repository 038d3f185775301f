#include "texto_utf8.h"

#include <cstdint>

namespace veldra::expresion {

namespace {

bool es_continuacion(char c) {
    return (uint8_t(c) & 0xC0) == 0x80;
}

// Pares de mayúscula y minúscula que difieren en un bit (pares consecutivos del Latin
// extendido A y del cirílico extendido): la mayúscula es la par o la impar según el tramo.
char32_t mayuscula(char32_t c) {
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ salvo ÷
    if (c == 0xFF) return 0x178;                               // ÿ → Ÿ
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c & ~char32_t(1);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // α..ω salvo ς
    if (c == 0x3C2) return 0x3A3;                                 // ς → Σ
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;                // ѐ..џ
    if (c == 0x491) return 0x490;                                 // ґ
    return c;
}

char32_t minuscula(char32_t c) {
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ salvo ×
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x490) return 0x491;
    return c;
}

// Cada carácter conserva su largo (las parejas de mayúscula y minúscula que se cambian
// son todas de dos bytes), así que se escribe sobre un destino ya del tamaño final.
template <typename F>
void convertir(std::string_view s, std::string& d, F f, char desde, char hasta, int salto) {
    size_t base = d.size();
    d.resize(base + s.size());
    char* o = d.data() + base;
    size_t i = 0;
    while (i < s.size()) {
        char ch = s[i];
        if (uint8_t(ch) < 0x80) {
            o[i++] = ch >= desde && ch <= hasta ? char(ch + salto) : ch;
            continue;
        }
        if ((uint8_t(ch) & 0xE0) == 0xC0 && i + 1 < s.size() && es_continuacion(s[i + 1])) {
            char32_t c = char32_t(uint8_t(ch) & 0x1F) << 6 | char32_t(uint8_t(s[i + 1]) & 0x3F);
            char32_t m = f(c);
            if (m < 0x80 || m >= 0x800) m = c;
            o[i] = char(0xC0 | (m >> 6));
            o[i + 1] = char(0x80 | (m & 0x3F));
            i += 2;
            continue;
        }
        o[i] = ch;
        ++i;
    }
}

}  // namespace

size_t largo_caracteres(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        n += !es_continuacion(c);
    return n;
}

size_t byte_del_caracter(std::string_view s, size_t n) {
    size_t i = 0;
    while (i < s.size()) {
        if (!es_continuacion(s[i])) {
            if (n == 0) return i;
            --n;
        }
        ++i;
    }
    return s.size();
}

void a_mayusculas(std::string_view s, std::string& destino) {
    convertir(s, destino, mayuscula, 'a', 'z', -32);
}

void a_minusculas(std::string_view s, std::string& destino) {
    convertir(s, destino, minuscula, 'A', 'Z', 32);
}

void agregar_caracter(char32_t c, std::string& d) {
    if (c < 0x80) {
        d.push_back(char(c));
    } else if (c < 0x800) {
        d.push_back(char(0xC0 | (c >> 6)));
        d.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        d.push_back(char(0xE0 | (c >> 12)));
        d.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        d.push_back(char(0x80 | (c & 0x3F)));
    } else {
        d.push_back(char(0xF0 | (c >> 18)));
        d.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        d.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        d.push_back(char(0x80 | (c & 0x3F)));
    }
}

std::string minusculas_ascii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return r;
}

int columna_de(std::string_view s, size_t posicion) {
    return int(largo_caracteres(s.substr(0, posicion))) + 1;
}

}  // namespace veldra::expresion
