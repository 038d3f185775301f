/*
 * Turns text from _xHHHH_ escapes, UTF-16LE and Latin-1 into UTF-8, measures UTF-8 in UTF-16 units
 * and folds ASCII case. Both surrogate-aware decoders join valid pairs into one code point, put
 * U+FFFD in place of a lone half, and emit bytes through the same encoder. The functions share no
 * state; the converters append to the caller's string, while the escape decoder rewrites its
 * argument.
 */
#include "lector_texto.h"

#include "tablas/binario.h"

namespace veldra::hoja::lectura {

namespace {

constexpr char32_t reemplazo = 0xFFFD;

int hexadecimal(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// El valor de un _xHHHH_ que empieza en s[i], o -1.
int escape_en(std::string_view s, std::size_t i) {
    // The length test comes first, so the indexing stays in range even when i equals s.size(), as
    // it can when looking for a second half.
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return -1;
    int v = 0;
    for (std::size_t k = 2; k < 6; ++k) {
        int h = hexadecimal(s[i + k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

bool alto(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool bajo(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

// Does not check c: callers must replace surrogates beforehand and stay within 0x10FFFF.
void agregar_utf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}

void decodificar_escapes_x(std::string& s) {
    std::size_t i = s.find("_x");
    if (i == std::string::npos) return;
    std::string r(s, 0, i);
    while (i < s.size()) {
        int v = escape_en(s, i);
        if (v < 0) {
            // Advancing one byte lets an escape start inside a failed one: "_x_x0041_" gives
            // "_xA". Decoded output is not rescanned, so "_x005F_x0041_" gives the literal
            // "_x0041_".
            r += s[i++];
            continue;
        }
        i += 7;
        char32_t c = char32_t(v);
        if (alto(c)) {
            int w = escape_en(s, i);
            if (w >= 0 && bajo(char32_t(w))) {
                // _xD83D__xDE00_ gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(w) - 0xDC00);
                i += 7;
            } else {
                // Only the high half is consumed; whatever follows is decoded on the next turn.
                c = reemplazo;
            }
        } else if (bajo(c) || c == 0) {
            c = reemplazo;
        }
        agregar_utf8(r, c);
    }
    s = std::move(r);
}

// For valid UTF-8 the result never exceeds s.size(), so a byte count within a limit already
// settles the check.
std::size_t unidades_utf16(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;  // cada carácter empieza por un byte que no es 10xxxxxx
        if (c >= 0xF0) ++n;           // y los de 4 bytes son un par sustituto
    }
    return n;
}

// d must hold 2 * unidades bytes.
void utf16le_a_utf8(const unsigned char* d, std::size_t unidades, std::string& destino) {
    for (std::size_t i = 0; i < unidades; ++i) {
        char32_t u = tablas::leer_u16le(d + 2 * i);
        if (u < 0x80) {
            destino += char(u);
            continue;
        }
        if (alto(u) && i + 1 < unidades) {
            char32_t w = tablas::leer_u16le(d + 2 * i + 2);
            if (bajo(w)) {
                agregar_utf8(destino, 0x10000 + ((u - 0xD800) << 10) + (w - 0xDC00));
                ++i;
                continue;
            }
        }
        agregar_utf8(destino, alto(u) || bajo(u) ? reemplazo : u);
    }
}

void latin1_a_utf8(const unsigned char* d, std::size_t n, std::string& destino) {
    for (std::size_t i = 0; i < n; ++i) {
        if (d[i] < 0x80) {
            destino += char(d[i]);
        } else {
            // 0xE9 becomes 0xC3 0xA9.
            destino += char(0xC0 | (d[i] >> 6));
            destino += char(0x80 | (d[i] & 0x3F));
        }
    }
}

std::string minusculas_ascii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return r;
}

// Bytes outside A-Z must match exactly, so accented letters differing in case are unequal.
bool iguales_sin_mayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace veldra::hoja::lectura
