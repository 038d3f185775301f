/*
 * Turns typed values into byte strings that sort in the order of the values, for use as index
 * keys. clave_de_valor picks the conversion from the tag's type, and dates go through the numeric
 * one. numero_de_clave undoes clave_numero.
 */
#include "clave_cdx.h"

#include <cstring>

#include "error.h"

namespace veldra::tablas {

std::string clave_numero(double x) {
    if (x == 0) x = 0;  // −0 y +0 dan la misma clave
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = x < 0 ? ~bits : bits ^ (uint64_t(1) << 63);
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i)
        s[size_t(i)] = char(uint8_t(bits >> (56 - 8 * i)));
    return s;
}

double numero_de_clave(std::string_view clave) {
    uint64_t bits = 0;
    for (size_t i = 0; i < 8 && i < clave.size(); ++i)
        bits = (bits << 8) | uint8_t(clave[i]);
    // clave_numero leaves the top bit at 1 for x ≥ 0, where only that bit has to be cleared, and
    // at 0 for negatives, where the whole pattern was inverted.
    bits = (bits >> 63) ? bits ^ (uint64_t(1) << 63) : ~bits;
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

std::string clave_fecha(const Fecha& f) {
    return clave_numero(f.vacia() ? 0.0 : double(f.dia_juliano()));
}

std::string clave_texto(std::string_view bytes, size_t largo) {
    std::string s(bytes.substr(0, largo));
    s.resize(largo, ' ');
    return s;
}

std::string clave_de_valor(const Valor& v, TipoClave tipo, size_t largo,
                           const PaginaCodigos& pagina, const std::string& etiqueta) {
    auto mal = [&] {
        return Error(CodigoError::tipo_incorrecto,
                     std::string("La clave de la etiqueta ") + etiqueta + " dio un valor de tipo " +
                         v.nombre_tipo() + " que no es el de la etiqueta.");
    };
    switch (tipo) {
        case TipoClave::texto: {
            // A null takes the key of an empty value instead of failing: spaces here, and further
            // down 0, the empty date or F. Null and empty values therefore sort together.
            if (v.es_nulo()) return clave_texto({}, largo);
            if (!v.es_texto()) throw mal();
            std::string bytes;
            size_t cambiados = 0;  // un carácter sin byte no puede estar en el registro mismo
            pagina.codificar(v.texto(), bytes, &cambiados);
            return clave_texto(bytes, largo);
        }
        case TipoClave::numero:
            if (v.es_nulo()) return clave_numero(0);
            if (!v.es_numero()) throw mal();
            return clave_numero(v.numero());
        case TipoClave::fecha:
            if (v.es_nulo()) return clave_fecha({});
            if (!v.es_fecha()) throw mal();
            return clave_fecha(v.fecha());
        case TipoClave::logico:
            if (v.es_nulo()) return "F";
            if (!v.es_logico()) throw mal();
            return v.logico() ? "T" : "F";
    }
    // Reached only if tipo holds none of the four enumerators.
    throw mal();
}

}  // namespace veldra::tablas
