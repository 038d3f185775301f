/*
 * Appends cell references, numbers and escaped text to the end of a string the caller owns,
 * without ever clearing it, so a whole sheet can grow in one buffer. The range writer builds on
 * the column and integer writers. Cell text takes the longest path: a table finds runs of plain
 * ASCII that are copied in bulk, and only the bytes it marks go through the escape, UTF-8 and
 * length checks. Two small helpers at the end trim and compare text without touching any output.
 */
#include "escritor_xml.h"

#include <array>
#include <charconv>

namespace veldra::hoja::escritura {

namespace {

constexpr char hex_mayus[] = "0123456789ABCDEF";

// Bytes que el bucle de texto no copia sin mirar: los de control (menos tabulador y salto),
// & < > y _ (posible comienzo de un _xHHHH_), y los que no son ASCII.
constexpr std::array<bool, 256> tabla_especiales() {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = c != '\t' && c != '\n';
    // Quotes are not marked because they need no escape inside element content; anadir_atributo
    // handles them separately.
    t['&'] = t['<'] = t['>'] = t['_'] = true;
    for (int c = 0x80; c < 0x100; ++c)
        t[c] = true;
    return t;
}
constexpr std::array<bool, 256> especiales = tabla_especiales();

void anadir_escape_x(std::string& salida, uint32_t unidad) {
    // Always four hexadecimal digits, so only 16-bit units fit: 0x1F gives _x001F_.
    char e[7] = {'_',
                 'x',
                 hex_mayus[(unidad >> 12) & 15],
                 hex_mayus[(unidad >> 8) & 15],
                 hex_mayus[(unidad >> 4) & 15],
                 hex_mayus[unidad & 15],
                 '_'};
    salida.append(e, 7);
}

bool es_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Longitud de la secuencia UTF-8 válida que empieza en p (0 si no lo es): sin formas largas,
// sin sustitutos UTF-16 y sin pasar de U+10FFFF.
size_t largo_utf8(const unsigned char* p, size_t quedan) {
    unsigned char b = p[0];
    // A byte past the end counts as a mismatch, so a sequence cut off by the end of the text
    // yields 0 and nothing beyond it is read.
    auto cont = [&](size_t i, unsigned char min = 0x80, unsigned char max = 0xBF) {
        return i < quedan && p[i] >= min && p[i] <= max;
    };
    // Starts at C2 because C0 and C1 could only begin overlong forms of ASCII. A stray
    // continuation byte (80 to BF) matches no branch and ends in 0.
    if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form, and after ED one above 9F
        // would be a surrogate: ED A0 80 (U+D800) gives 0.
        unsigned char min = b == 0xE0 ? 0xA0 : 0x80;
        unsigned char max = b == 0xED ? 0x9F : 0xBF;
        return cont(1, min, max) && cont(2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // The same idea for four bytes: F0 needs at least 90 to avoid an overlong form, and F4 at
        // most 8F to stay within U+10FFFF.
        unsigned char min = b == 0xF0 ? 0x90 : 0x80;
        unsigned char max = b == 0xF4 ? 0x8F : 0xBF;
        return cont(1, min, max) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

void anadir_columna(std::string& salida, uint32_t columna) {
    // Seven letters are enough for any uint32_t, so the buffer cannot overflow.
    char letras[8];
    int n = 0;
    while (columna > 0) {
        // There is no zero digit in this numbering, hence the decrement before each division.
        // Column 28 becomes 27, giving B and a quotient of 1, which then gives A; reversed, that
        // is AB. Column 0 writes nothing.
        --columna;
        letras[n++] = char('A' + columna % 26);
        columna /= 26;
    }
    while (n > 0)
        salida.push_back(letras[--n]);
}

void anadir_entero(std::string& salida, uint64_t n) {
    char b[24];
    // to_chars adds no terminating null, so r.ptr is the only mark of where the digits end. The
    // longest value has 20 digits.
    auto r = std::to_chars(b, b + sizeof b, n);
    salida.append(b, r.ptr);
}

void anadir_numero(std::string& salida, double n) {
    if (n == 0) {  // también -0, que una hoja no distingue
        salida.push_back('0');
        return;
    }
    char b[32];  // la forma más corta de un double ocupa como mucho 24
    auto r = std::to_chars(b, b + sizeof b, n);
    salida.append(b, r.ptr);
}

void anadir_rango(std::string& salida, uint32_t fila1, uint32_t col1, uint32_t fila2,
                  uint32_t col2) {
    // The corners are written in the order received, without sorting; the caller passes the top
    // left one first.
    anadir_columna(salida, col1);
    anadir_entero(salida, fila1);
    if (fila1 == fila2 && col1 == col2) return;
    salida.push_back(':');
    anadir_columna(salida, col2);
    anadir_entero(salida, fila2);
}

void anadir_texto_celda(std::string& salida, std::string_view texto) {
    const auto* p = reinterpret_cast<const unsigned char*>(texto.data());
    const size_t n = texto.size();
    // Un texto de hasta 32.767 bytes no puede pasar de 32.767 caracteres: no hace falta contar.
    const bool contar = n > max_texto_celda;
    // Length as the reader will see it, not as written: "&amp;" or _x0001_ adds several bytes to
    // the output but a single unit here.
    size_t unidades = 0;
    size_t i = 0;
    while (i < n) {
        size_t inicio = i;
        while (i < n && !especiales[p[i]])
            ++i;
        // The run is pure ASCII, so bytes and units match and it can be cut at any byte. With
        // 32,760 units used and a run of 20, only 7 are copied.
        if (contar && unidades + (i - inicio) > max_texto_celda)
            i = inicio + (max_texto_celda - unidades);
        salida.append(texto.data() + inicio, i - inicio);
        unidades += i - inicio;
        if (i >= n || (contar && unidades >= max_texto_celda)) break;

        unsigned char c = p[i];
        size_t largo = 1;
        uint32_t unidades_c = 1;
        if (c == '&') {
            salida.append("&amp;");
        } else if (c == '<') {
            salida.append("&lt;");
        } else if (c == '>') {
            salida.append("&gt;");
        } else if (c == '\r') {
            salida.append("&#13;");
        } else if (c < 0x20) {
            // Tab and line break never get here, since the table lets them through, and the
            // carriage return was handled above.
            anadir_escape_x(salida, c);
        } else if (c == '_') {
            // Un "_x0041_" escrito tal cual se leería como "A": se escapa su guion bajo.
            bool parece_escape = i + 6 < n && p[i + 1] == 'x' && es_hex(texto[i + 2]) &&
                                 es_hex(texto[i + 3]) && es_hex(texto[i + 4]) &&
                                 es_hex(texto[i + 5]) && p[i + 6] == '_';
            if (parece_escape)
                anadir_escape_x(salida, '_');
            else
                salida.push_back('_');
        } else {
            largo = largo_utf8(p + i, n - i);
            if (largo == 0) {
                // Only one byte is skipped, so decoding resumes at the next one and valid text
                // after a bad byte is kept: E9 followed by "a" gives U+FFFD and then "a".
                largo = 1;
                salida.append("\xEF\xBF\xBD");  // U+FFFD, el carácter de sustitución
            } else if (largo == 3 && c == 0xEF && p[i + 1] == 0xBF && p[i + 2] >= 0xBE) {
                anadir_escape_x(salida, 0xFF00u | 0xBEu | (p[i + 2] & 1u));  // U+FFFE, U+FFFF
            } else {
                // Four-byte sequences lie above U+FFFF and take a surrogate pair in UTF-16. If
                // only one unit is left (32,766 used), the character is dropped whole rather than
                // split.
                if (largo == 4) unidades_c = 2;
                if (contar && unidades + unidades_c > max_texto_celda) break;
                salida.append(texto.data() + i, largo);
            }
        }
        unidades += unidades_c;
        i += largo;
        if (contar && unidades >= max_texto_celda) break;
    }
}

bool necesita_preservar_espacios(std::string_view texto) {
    auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // The empty check must come first: front() and back() are undefined on an empty view.
    return !texto.empty() && (blanco(texto.front()) || blanco(texto.back()));
}

void anadir_atributo(std::string& salida, std::string_view valor) {
    for (char c : valor) {
        switch (c) {
            case '&':
                salida.append("&amp;");
                break;
            case '<':
                salida.append("&lt;");
                break;
            case '>':
                salida.append("&gt;");
                break;
            case '"':
                salida.append("&quot;");
                break;
            // Written raw, tabs and line breaks in an attribute would be read back as plain
            // spaces, so they are escaped here although cell text leaves them as they are.
            case '\t':
                salida.append("&#9;");
                break;
            case '\n':
                salida.append("&#10;");
                break;
            case '\r':
                salida.append("&#13;");
                break;
            default:
                salida.push_back(c);
        }
    }
}

// Only the space character is trimmed; tabs and line breaks stay. Text made only of spaces gives
// an empty view. The result points into the caller's characters and must not outlive them.
std::string_view recortar_blancos(std::string_view texto) {
    size_t a = texto.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = texto.find_last_not_of(' ');
    return texto.substr(a, b - a + 1);
}

bool iguales_sin_mayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only A to Z are folded. Other bytes must match exactly, so accented letters that differ
        // in case compare as different.
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace veldra::hoja::escritura
