/*
 * Translates one field between its bytes in a record and a Valor. decodificar_campo and
 * codificar_campo mirror each other: both deal with the null bit first and then switch on the
 * field type, and memo fields take a further step through a block pointer in the record and the
 * leer_memo and escribir_memo callbacks of the context. Offsets and bit numbers come from the
 * Campo, so the layout must have been computed before either is called. Bad data and values that
 * do not fit leave as Error, with the field named in the message.
 */
#include "codec_campo.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "binario.h"
#include "error.h"

namespace veldra::tablas {

namespace {

// Bit k lives in byte k / 8, lowest bit first: k = 10 is mask 0x04 of byte 1. A null pointer or k
// = -1 reads as false, so callers need not ask whether the table has _NullFlags.
bool bit(const uint8_t* nulos, int k) {
    return nulos && k >= 0 && (nulos[k >> 3] >> (k & 7)) & 1;
}
// Changes one bit and keeps the other seven of its byte, which may belong to other fields. Does
// nothing for k = -1, so codificar_campo can call it for fields without a bit.
void poner_bit(uint8_t* nulos, int k, bool v) {
    if (!nulos || k < 0) return;
    if (v)
        nulos[k >> 3] = uint8_t(nulos[k >> 3] | (1 << (k & 7)));
    else
        nulos[k >> 3] = uint8_t(nulos[k >> 3] & ~(1 << (k & 7)));
}

std::string donde(const Campo& c, const ContextoCampo& ctx, uint32_t recno) {
    std::string s = "el campo " + c.nombre;
    if (recno) s += " del registro " + std::to_string(recno);
    if (ctx.tabla) s += " de " + *ctx.tabla;
    return s;
}

std::string descripcion_tipo(const Campo& c) {
    std::string s(1, c.tipo);
    if (c.tipo == 'N' || c.tipo == 'F')
        s += "(" + std::to_string(c.ancho) + "," + std::to_string(c.decimales) + ")";
    else if (c.tipo == 'C' || c.tipo == 'V' || c.tipo == 'Q')
        s += "(" + std::to_string(c.ancho) + ")";
    return s;
}

Error valor_ilegible(const Campo& c, const ContextoCampo& ctx, uint32_t recno,
                     const std::string& que) {
    return Error(CodigoError::no_es_tabla,
                 "Valor ilegible en " + donde(c, ctx, recno) + ": " + que + ".");
}

Error tipo_incorrecto(const Campo& c, const Valor& v, const ContextoCampo& ctx) {
    return Error(CodigoError::tipo_incorrecto, "El campo " + c.nombre + " (" + descripcion_tipo(c) +
                                                   ") no admite un valor de tipo " +
                                                   v.nombre_tipo() +
                                                   (ctx.tabla ? " en " + *ctx.tabla : "") + ".");
}

// Trims spaces and NULs at both ends. The result is a view into the same bytes, empty when nothing
// else is there, and must not outlive them.
std::string_view recortar(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\0'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\0'))
        --b;
    return s.substr(a, b - a);
}

std::string texto_de(const Campo& c, std::string_view bytes, const ContextoCampo& ctx) {
    if (c.binario() || !ctx.pagina) return std::string(bytes);
    return ctx.pagina->decodificar(bytes);
}

std::string bytes_de_texto(const Campo& c, const Valor& v, const ContextoCampo& ctx) {
    if (v.es_binario()) return v.binario().bytes;
    if (!v.es_texto()) throw tipo_incorrecto(c, v, ctx);
    if (c.binario() || !ctx.pagina) return v.texto();
    std::string b;
    ctx.pagina->codificar(v.texto(), b, ctx.reemplazados);
    return b;
}

}  // namespace

// Infinities and NaN give an empty string, which codificar_campo reports as a number that does not
// fit.
std::string formatear_numero(double v, int decimales) {
    if (!std::isfinite(v)) return {};
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimales);
    std::string s(buf, r.ptr);
    // A small negative can round to zero: -0.001 with 2 decimals gives "-0.00", which becomes
    // "0.00". This also frees the column the sign would take.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// El número de un mensaje, en su forma más corta (1e+200, 12345.5): con los decimales de un
// campo mal declarado, N(12,20), serían cientos de cifras que nadie puede leer.
std::string numero_de_mensaje(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Block 0 stands for no memo: zero in binary form, all spaces in text form. Block 42 in text form
// is eight spaces and 42.
void escribir_puntero_memo(const Campo& c, uint8_t* reg, bool binarios, uint32_t bloque) {
    uint8_t* p = reg + c.desplazamiento;
    if (binarios && c.ancho == ancho_puntero_memo_binario) {
        escribir_u32le(p, bloque);
    } else if (bloque == 0) {
        std::memset(p, ' ', size_t(c.ancho));
    } else {
        char s[16];
        // The largest u32, 4294967295, has exactly ten digits, so the text fits the field; the
        // copy leaves out the NUL that snprintf adds.
        std::snprintf(s, sizeof s, "%10u", bloque);
        std::memcpy(p, s, ancho_puntero_memo_texto);
    }
}

uint32_t puntero_memo(const Campo& c, const uint8_t* reg, bool binarios, const std::string& tabla,
                      uint32_t recno) {
    const uint8_t* p = reg + c.desplazamiento;
    if (binarios && c.ancho == ancho_puntero_memo_binario) return leer_u32le(p);
    std::string_view s = recortar({reinterpret_cast<const char*>(p), size_t(c.ancho)});
    uint32_t n = 0;
    if (s.empty()) return 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    // Both tests are needed: ec catches text that does not start with a digit or exceeds
    // 4294967295, and ptr catches leftovers such as the x in 12x.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw Error(CodigoError::memo_invalido, "Puntero de memo ilegible en el campo " + c.nombre +
                                                    " del registro " + std::to_string(recno) +
                                                    " de " + tabla + ".");
    return n;
}

Valor decodificar_campo(const Campo& c, const uint8_t* reg, const uint8_t* nulos,
                        const ContextoCampo& ctx, uint32_t recno) {
    // Has to come first: codificar_campo blanks the bytes of a null, so decoding them would yield
    // a blank, zero or empty value instead of a null.
    if (bit(nulos, c.bit_nulo)) return Valor::nulo();
    const uint8_t* p = reg + c.desplazamiento;
    std::string_view crudo(reinterpret_cast<const char*>(p), size_t(c.ancho));
    switch (c.tipo) {
        case 'C': {
            size_t b = crudo.size();
            while (b > 0 && (crudo[b - 1] == ' ' || crudo[b - 1] == '\0'))
                --b;
            if (c.binario()) return Binario{std::string(crudo.substr(0, b))};
            return texto_de(c, crudo.substr(0, b), ctx);
        }
        case 'N':
        case 'F': {
            std::string_view s = recortar(crudo);
            // A blank number is kept apart from a written 0, and codificar_campo turns it back
            // into spaces.
            if (s.empty()) return Valor::en_blanco(0.0);
            if (s.find('*') != std::string_view::npos)
                throw valor_ilegible(c, ctx, recno, "número desbordado (asteriscos)");
            // from_chars does not accept a leading plus sign.
            if (s[0] == '+') s.remove_prefix(1);
            double v = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), v);
            if (r.ec != std::errc() || r.ptr != s.data() + s.size())
                throw valor_ilegible(c, ctx, recno, "«" + std::string(s) + "» no es un número");
            return v;
        }
        case 'D': {
            std::string_view s = recortar(crudo);
            if (s.empty() || s == "00000000") return Valor::en_blanco(Fecha{});
            // The trimmed text only decides whether the date is blank; the parser gets the eight
            // untouched bytes, so the digits keep their columns.
            auto f = Fecha::de_aaaammdd(crudo);
            if (!f)
                throw valor_ilegible(c, ctx, recno, "«" + std::string(crudo) + "» no es una fecha");
            return *f;
        }
        case 'L':
            switch (p[0]) {
                case 'T':
                case 't':
                case 'Y':
                case 'y':
                    return true;
                case 'F':
                case 'f':
                case 'N':
                case 'n':
                    return false;
                case ' ':
                case '?':
                case 0:
                    return Valor::en_blanco(false);
                default:
                    throw valor_ilegible(c, ctx, recno, "no es un valor lógico");
            }
        case 'I':
            // The cast through int32_t recovers the sign: bytes FF FF FF FF give -1, not
            // 4294967295.
            return double(int32_t(leer_u32le(p)));
        case 'B':
            return leer_doble_le(p);
        case 'Y':
            return double(int64_t(leer_u64le(p))) / 10000.0;
        case 'T': {
            int32_t jdn = int32_t(leer_u32le(p));
            int32_t ms = int32_t(leer_u32le(p + 4));
            if (jdn == 0 && ms == 0) return Valor::en_blanco(FechaHora{});
            FechaHora t{Fecha::de_dia_juliano(jdn), ms};
            // The time must stay below 86400000 milliseconds, a full day. Day 0 with a nonzero
            // time is not taken as blank and goes through this check.
            if (!t.fecha.valida() || ms < 0 || ms >= 86400000)
                throw valor_ilegible(c, ctx, recno, "no es una fecha y hora");
            return t;
        }
        case 'V':
        case 'Q': {
            size_t n = crudo.size();
            // With its bit set, the last byte holds the length: in V(10), a last byte of 3 gives
            // three bytes of content. min limits a larger number to 9, so the length byte itself
            // is not returned as content.
            if (bit(nulos, c.bit_largo))
                n = std::min<size_t>(uint8_t(crudo.back()), n - 1);
            else
                while (n > 0 && crudo[n - 1] == '\0')
                    --n;  // relleno de ceros
            if (c.tipo == 'Q' || c.binario()) return Binario{std::string(crudo.substr(0, n))};
            return texto_de(c, crudo.substr(0, n), ctx);
        }
        case 'M':
        case 'G':
        case 'W':
        case 'P': {
            uint32_t bloque =
                puntero_memo(c, reg, ctx.punteros_binarios, ctx.tabla ? *ctx.tabla : "", recno);
            // An empty memo needs no memo file, so this comes before the check on leer_memo.
            if (bloque == 0) return c.binario() ? Valor(Binario{}) : Valor(std::string());
            if (!ctx.leer_memo)
                throw Error(
                    CodigoError::memo_invalido,
                    "Falta el archivo memo de " + (ctx.tabla ? *ctx.tabla : "la tabla") + ".");
            std::string datos = ctx.leer_memo(bloque);
            if (c.binario()) return Binario{std::move(datos)};
            return texto_de(c, datos, ctx);
        }
        default:
            return Valor::nulo();
    }
}

void campo_en_blanco(const Campo& c, uint8_t* reg, bool punteros_binarios) {
    uint8_t* p = reg + c.desplazamiento;
    switch (c.tipo) {
        case 'I':
        case 'B':
        case 'Y':
        case 'T':
        case 'V':
        case 'Q':
        case '0':
            std::memset(p, 0, size_t(c.ancho));
            break;
        case 'M':
        case 'G':
        case 'W':
        case 'P':
            escribir_puntero_memo(c, reg, punteros_binarios, 0);
            break;
        default:
            std::memset(p, ' ', size_t(c.ancho));
    }
}

void codificar_campo(const Campo& c, const Valor& v, uint8_t* reg, uint8_t* nulos,
                     const ContextoCampo& ctx) {
    uint8_t* p = reg + c.desplazamiento;
    if (v.es_nulo()) {
        if (!c.nulable() || c.bit_nulo < 0)
            throw Error(CodigoError::tipo_incorrecto,
                        "El campo " + c.nombre + " no admite valores nulos.");
        // The field is overwritten as well as flagged, so no earlier value remains in the record
        // behind the null.
        campo_en_blanco(c, reg, ctx.punteros_binarios);
        poner_bit(nulos, c.bit_nulo, true);
        return;
    }
    // A value that is not null clears the bit; left over from an earlier null, it would hide the
    // new value from decodificar_campo.
    poner_bit(nulos, c.bit_nulo, false);
    switch (c.tipo) {
        case 'C': {
            std::string b = bytes_de_texto(c, v, ctx);
            // Un texto más largo que el campo se corta en el ancho del campo.
            size_t n = std::min(b.size(), size_t(c.ancho));
            std::memcpy(p, b.data(), n);
            std::memset(p + n, ' ', size_t(c.ancho) - n);
            return;
        }
        case 'N':
        case 'F': {
            if (!v.es_numero()) throw tipo_incorrecto(c, v, ctx);
            if (v.en_blanco()) {
                std::memset(p, ' ', size_t(c.ancho));
                return;
            }
            std::string s = formatear_numero(v.numero(), c.decimales);
            // In N(6,2), 3.14159 becomes 3.14 with two spaces in front, while 12345.6 needs the
            // eight characters of 12345.60 and throws instead of losing digits.
            if (s.empty() || s.size() > size_t(c.ancho))
                throw Error(CodigoError::desbordamiento_numerico,
                            "El número " + numero_de_mensaje(v.numero()) + " no cabe en el campo " +
                                c.nombre + " (" + descripcion_tipo(c) + ")" +
                                (ctx.tabla ? " de " + *ctx.tabla : "") + ".");
            std::memset(p, ' ', size_t(c.ancho) - s.size());
            std::memcpy(p + c.ancho - s.size(), s.data(), s.size());
            return;
        }
        case 'I':
        case 'Y': {
            if (!v.es_numero()) throw tipo_incorrecto(c, v, ctx);
            double x = c.tipo == 'I' ? std::round(v.numero()) : std::round(v.numero() * 10000.0);
            double limite = c.tipo == 'I' ? 2147483648.0 : 9223372036854775808.0;
            // The limits are 2^31 and 2^63, which a double holds exactly; the positive one is
            // excluded and the negative one allowed. The check must precede the casts below, since
            // converting an out-of-range double to an integer is undefined behaviour.
            if (!std::isfinite(x) || x >= limite || x < -limite)
                throw Error(CodigoError::desbordamiento_numerico,
                            "El número " + numero_de_mensaje(v.numero()) + " no cabe en el campo " +
                                c.nombre + " (" + descripcion_tipo(c) + ").");
            if (c.tipo == 'I')
                escribir_u32le(p, uint32_t(int32_t(x)));
            else
                escribir_u64le(p, uint64_t(int64_t(x)));
            return;
        }
        case 'B':
            if (!v.es_numero()) throw tipo_incorrecto(c, v, ctx);
            escribir_doble_le(p, v.numero());
            return;
        case 'D': {
            if (!v.es_fecha()) throw tipo_incorrecto(c, v, ctx);
            const Fecha& f = v.fecha();
            if (f.vacia()) {
                std::memset(p, ' ', 8);
                return;
            }
            if (!f.valida())
                throw Error(CodigoError::tipo_incorrecto,
                            "Fecha imposible para el campo " + c.nombre + ".");
            // Room for eight digits and the NUL of snprintf, which is not copied: 5 March 2024 is
            // stored as 20240305.
            char s[9];
            std::snprintf(s, sizeof s, "%04d%02d%02d", f.anio, f.mes, f.dia);
            std::memcpy(p, s, 8);
            return;
        }
        case 'T': {
            if (!v.es_fecha_hora()) throw tipo_incorrecto(c, v, ctx);
            const FechaHora& t = v.fecha_hora();
            if (t.vacia()) {
                std::memset(p, 0, 8);
                return;
            }
            if (!t.fecha.valida() || t.milisegundos < 0 || t.milisegundos >= 86400000)
                throw Error(CodigoError::tipo_incorrecto,
                            "Fecha y hora imposibles para el campo " + c.nombre + ".");
            escribir_u32le(p, uint32_t(t.fecha.dia_juliano()));
            escribir_u32le(p + 4, uint32_t(t.milisegundos));
            return;
        }
        case 'L':
            if (!v.es_logico()) throw tipo_incorrecto(c, v, ctx);
            p[0] = v.en_blanco() ? ' ' : (v.logico() ? 'T' : 'F');
            return;
        case 'V':
        case 'Q': {
            std::string b = bytes_de_texto(c, v, ctx);
            size_t n = std::min(b.size(), size_t(c.ancho));
            // In V(10), the bytes 61 62 63 are stored followed by six zeros and 03, with the
            // length bit set. A value of ten bytes fills the field and leaves no room for a
            // length, so the bit is cleared.
            std::memset(p, 0, size_t(c.ancho));
            std::memcpy(p, b.data(), n);
            // Más corto que el campo: el largo va en el último byte y se marca su bit.
            // Sin bit de largo (tabla sin _NullFlags) el valor ocupa el campo, relleno con ceros.
            bool corto = n < size_t(c.ancho) && c.bit_largo >= 0;
            if (corto) p[c.ancho - 1] = uint8_t(n);
            // Written in both cases: a bit left from a shorter value would make the last byte of a
            // full one read as a length.
            poner_bit(nulos, c.bit_largo, corto);
            return;
        }
        case 'M':
        case 'G':
        case 'W':
        case 'P': {
            std::string b = bytes_de_texto(c, v, ctx);
            uint32_t bloque = 0;
            if (!b.empty()) {
                if (!ctx.escribir_memo)
                    throw Error(
                        CodigoError::memo_invalido,
                        "Falta el archivo memo de " + (ctx.tabla ? *ctx.tabla : "la tabla") + ".");
                // The second argument tells binary content (0) from text (1). The pointer is
                // written after this returns, so a throw here leaves the old one in the record.
                bloque = ctx.escribir_memo(b, c.binario() ? 0u : 1);
            }
            escribir_puntero_memo(c, reg, ctx.punteros_binarios, bloque);
            return;
        }
        // Type 0 keeps its bytes here; during encoding, its bits change through poner_bit.
        default:
            return;
    }
}

}  // namespace veldra::tablas
