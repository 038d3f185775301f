/*
 * Converts between single-byte code pages and UTF-8, and maps the language byte of a table header
 * to a page number and back. Each page is built once from its 128 upper code points into two
 * lookup tables: ready-made UTF-8 for decoding and a reverse array for encoding. Decoding cannot
 * fail, since each byte has an entry, while encoding validates its input and may throw or
 * substitute. Both directions append to the caller's string and leave the page unchanged.
 */
#include "pagina_codigos.h"

#include "error.h"
#include "paginas_codigos_datos.h"

namespace veldra::tablas {

namespace {

// Writes 1 to 4 bytes without a terminator and returns how many; `s` must have room for them.
// U+00F1 takes the second branch and gives C3 B1. Surrogates are not checked here.
size_t poner_utf8(char32_t c, char* s) {
    if (c < 0x80) {
        s[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        s[0] = char(0xC0 | (c >> 6));
        s[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        s[0] = char(0xE0 | (c >> 12));
        s[1] = char(0x80 | ((c >> 6) & 0x3F));
        s[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    s[0] = char(0xF0 | (c >> 18));
    s[1] = char(0x80 | ((c >> 12) & 0x3F));
    s[2] = char(0x80 | ((c >> 6) & 0x3F));
    s[3] = char(0x80 | (c & 0x3F));
    return 4;
}

// Lee un punto de código desde s[i]; avanza i. -1 si la secuencia está mal formada.
long sacar_utf8(std::string_view s, size_t& i) {
    // Needs i < s.size(); codificar() ensures it with its loop condition.
    auto b = uint8_t(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    int n;
    char32_t c;
    if ((b & 0xE0) == 0xC0) {
        n = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 3;
        c = b & 0x07;
    } else {
        return -1;
    }
    // i + n is the position of the last continuation byte, so it must be below the size: with C3
    // as the final byte, n = 1 and i + 1 equals the size.
    if (i + size_t(n) >= s.size()) return -1;  // faltan bytes de continuación
    for (int k = 1; k <= n; ++k) {
        auto t = uint8_t(s[i + k]);
        if ((t & 0xC0) != 0x80) return -1;
        c = (c << 6) | (t & 0x3F);
    }
    // Smallest code point that needs n continuation bytes. It rejects overlong forms: C0 80
    // decodes to 0, below 0x80.
    static constexpr char32_t minimo[] = {0, 0x80, 0x800, 0x10000};
    if (c < minimo[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    // Only a valid sequence moves i.
    i += size_t(n) + 1;
    return long(c);
}

}  // namespace

PaginaCodigos::PaginaCodigos(int numero, const char16_t* mitad_alta)
    : numero_(numero), mitad_alta_(mitad_alta), inversa_(new std::array<uint8_t, 65536>{}) {
    // ASCII goes first so that the upper half cannot take over its entries.
    for (int b = 0; b < 128; ++b)
        (*inversa_)[b] = uint8_t(b);
    for (int b = 0; b < 128; ++b) {
        char16_t c = mitad_alta_[b];
        largo_alto_[b] = uint8_t(poner_utf8(c, utf8_alto_[b].data()));
        // If two upper bytes share a code point, the lower byte is kept for encoding.
        if ((*inversa_)[c] == 0) (*inversa_)[c] = uint8_t(0x80 + b);
    }
}

const PaginaCodigos* PaginaCodigos::por_numero(int numero) {
    // Built on the first call and alive until the program ends, so callers keep the pointer
    // without owning it.
    static const PaginaCodigos p437(437, mitad_alta_437), p850(850, mitad_alta_850),
        p852(852, mitad_alta_852), p866(866, mitad_alta_866), p1250(1250, mitad_alta_1250),
        p1251(1251, mitad_alta_1251), p1252(1252, mitad_alta_1252);
    switch (numero) {
        case 437:
            return &p437;
        case 850:
            return &p850;
        case 852:
            return &p852;
        case 866:
            return &p866;
        case 1250:
            return &p1250;
        case 1251:
            return &p1251;
        case 1252:
            return &p1252;
        default:
            return nullptr;
    }
}

namespace {

// Byte de idioma (byte 29 de la cabecera del .dbf) y su página: 0x14 y 0x18 son los OEM
// españoles (secundario 850 y 437), 0x57 a 0x59 ANSI (0x59 el español). La primera marca de
// cada página es la que se escribe; las demás solo se leen.
struct MarcaIdioma {
    uint8_t marca;
    int numero;
};
constexpr MarcaIdioma marcas_idioma[] = {
    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x14, 850}, {0x18, 437},  {0x57, 1252},
    {0x58, 1252}, {0x59, 1252}, {0x64, 852},  {0x65, 866}, {0xC8, 1250}, {0xC9, 1251},
};

}  // namespace

int PaginaCodigos::numero_de_marca(uint8_t marca) {
    // Tabla::iniciar() reads 0 as page 1252 but rejects -1 as a damaged table.
    if (marca == 0) return 0;
    for (const auto& m : marcas_idioma)
        if (m.marca == marca) return m.numero;
    return -1;
}

uint8_t PaginaCodigos::marca_de_numero(int numero) {
    for (const auto& m : marcas_idioma)
        if (m.numero == numero) return m.marca;
    // A number outside the list gets this mark, not an error.
    return 0x03;  // 1252
}

void PaginaCodigos::decodificar(std::string_view bytes, std::string& utf8) const {
    // A lower bound: an upper byte can grow to 3 bytes.
    utf8.reserve(utf8.size() + bytes.size());
    for (char ch : bytes) {
        auto b = uint8_t(ch);
        if (b < 0x80)
            utf8.push_back(ch);
        else
            utf8.append(utf8_alto_[b - 0x80].data(), largo_alto_[b - 0x80]);
    }
}

void PaginaCodigos::codificar(std::string_view utf8, std::string& bytes,
                              size_t* reemplazados) const {
    bytes.reserve(bytes.size() + utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto b = uint8_t(utf8[i]);
        // ASCII skips the reverse array, so U+0000 is written as byte 0 and never mistaken for "no
        // byte" below.
        if (b < 0x80) {
            bytes.push_back(char(b));
            ++i;
            continue;
        }
        size_t inicio = i;
        long c = sacar_utf8(utf8, i);
        // What was already appended to `bytes` stays there when this throws.
        if (c < 0)
            throw Error(CodigoError::caracter_no_representable,
                        "El texto no es UTF-8 válido (byte " + std::to_string(inicio + 1) + ").");
        // The array ends at U+FFFF; the test keeps larger code points from indexing past it.
        uint8_t destino = c < 0x10000 ? (*inversa_)[size_t(c)] : 0;
        if (destino != 0) {
            bytes.push_back(char(destino));
        } else if (reemplazados) {
            // One '?' per character, however many UTF-8 bytes it had.
            bytes.push_back('?');
            ++*reemplazados;
        } else {
            throw Error(CodigoError::caracter_no_representable,
                        "El carácter «" + std::string(utf8.substr(inicio, i - inicio)) +
                            "» no existe en la página de códigos " + std::to_string(numero_) +
                            " de la tabla.");
        }
    }
}

}  // namespace veldra::tablas
