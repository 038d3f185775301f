#include "csv.h"

#include <unistd.h>

#include <iostream>

namespace veldra::app {

namespace {

constexpr char hex[] = "0123456789ABCDEF";

void escapar_byte(std::string& r, unsigned char b) {
    r += "\\x";
    r += hex[b >> 4];
    r += hex[b & 0xF];
}

void escapar_punto(std::string& r, char32_t c) {
    r += "\\u";
    for (int i = 12; i >= 0; i -= 4)
        r += hex[(c >> i) & 0xF];
}

// Los que cambian la dirección del texto (marcas, incrustaciones, aislamientos).
bool de_direccion(char32_t c) {
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

bool es_terminal(const std::ostream& os) {
    if (os.rdbuf() == std::cout.rdbuf()) return ::isatty(STDOUT_FILENO) == 1;
    if (os.rdbuf() == std::cerr.rdbuf()) return ::isatty(STDERR_FILENO) == 1;
    return false;
}

std::string a_la_vista(std::string_view t) {
    std::string r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b < 0x80) {
            if (b == '\t')
                r += "\\t";
            else if (b == '\r')
                r += "\\r";
            else if (b == '\n')
                r += "\\n";
            else if (b < 0x20 || b == 0x7F)
                escapar_byte(r, b);
            else
                r += char(b);
            ++i;
            continue;
        }
        // Una secuencia UTF-8: su largo por el primer byte, y el punto de código si es válida
        // (sin formas largas ni sustitutos).
        const size_t largo = b >= 0xF5 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        char32_t c = largo == 4 ? b & 0x07 : largo == 3 ? b & 0x0F : b & 0x1F;
        bool valida = largo != 0 && i + largo <= t.size();
        for (size_t k = 1; valida && k < largo; ++k) {
            const auto s = static_cast<unsigned char>(t[i + k]);
            valida = (s & 0xC0) == 0x80;
            c = (c << 6) | (s & 0x3F);
        }
        valida = valida && !(largo == 3 && c < 0x800) && !(largo == 4 && c < 0x10000) &&
                 !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
        if (!valida) {
            escapar_byte(r, b);
            ++i;
            continue;
        }
        if ((c >= 0x80 && c <= 0x9F) || de_direccion(c))
            escapar_punto(r, c);
        else
            r.append(t.substr(i, largo));
        i += largo;
    }
    return r;
}

void escribir_campo_csv(std::ostream& os, std::string_view campo, bool escapar) {
    const std::string visto = escapar ? a_la_vista(campo) : std::string();
    const std::string_view texto = escapar ? std::string_view(visto) : campo;
    // Las comillas se deciden por el campo original: la línea es la misma que en un archivo,
    // solo cambia cómo se ven sus controles.
    if (campo.find_first_of(",\"\r\n") == std::string_view::npos) {
        os << texto;
        return;
    }
    os << '"';
    for (char c : texto) {
        if (c == '"') os << '"';
        os << c;
    }
    os << '"';
}

void escribir_linea_csv(std::ostream& os, const std::vector<std::string>& campos, bool escapar) {
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i) os << ',';
        escribir_campo_csv(os, campos[i], escapar);
    }
    os << "\r\n";
}

}  // namespace veldra::app
