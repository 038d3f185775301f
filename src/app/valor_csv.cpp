#include "valor_csv.h"

#include <charconv>

#include "tablas/codec_campo.h"

namespace veldra::app {

using tablas::Valor;

namespace {

std::string hexadecimal(const std::string& b) {
    static constexpr char d[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// El valor de un número en decimal llano: los N y F con sus decimales, Y con cuatro,
// I entero, y B (cuyo byte de decimales es solo de presentación) en su forma más corta.
std::string numero(char tipo, int decimales, double v) {
    switch (tipo) {
        case 'Y':
            return tablas::formatear_numero(v, 4);
        case 'I':
            return tablas::formatear_numero(v, 0);
        case 'B': {
            if (decimales > 0) return tablas::formatear_numero(v, decimales);
            char buf[400];
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
            return std::string(buf, r.ptr);
        }
        default:
            return tablas::formatear_numero(v, decimales);
    }
}

}  // namespace

std::string texto_csv(char tipo, int decimales, const Valor& v) {
    if (v.es_nulo() || v.en_blanco()) return {};
    if (v.es_texto()) {
        std::string s = v.texto();
        if (tipo == 'C') {
            while (!s.empty() && s.back() == ' ')
                s.pop_back();
        }
        return s;
    }
    if (v.es_numero()) return numero(tipo, decimales, v.numero());
    if (v.es_fecha()) return v.fecha().iso();
    if (v.es_logico()) return v.logico() ? "T" : "F";
    if (v.es_fecha_hora()) return v.fecha_hora().iso();
    if (v.es_binario()) return hexadecimal(v.binario().bytes);
    return {};
}

std::string nombre_csv(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

}  // namespace veldra::app
