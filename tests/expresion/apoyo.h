#pragma once

// Lo que comparten las pruebas del lenguaje: valores escritos como se escriben en una
// expresión, para que las tablas de casos se lean de un vistazo.

#include <charconv>
#include <string>

#include "tablas/valor.h"

namespace veldra::expresion::pruebas {

inline std::string dos(int v) {
    return std::string(1, char('0' + v / 10)) + char('0' + v % 10);
}

// "abc" entre comillas, 2.5, .T., {^2024-12-31}, {^2024-03-01 13:45:30}, {} o .NULL.
inline std::string mostrar(const tablas::Valor& v) {
    if (v.es_texto()) return "\"" + v.texto() + "\"";
    if (v.es_binario()) return "binario \"" + v.binario().bytes + "\"";
    if (v.es_numero()) {
        char b[64];
        double n = v.numero();
        // Los enteros en cifras llanas (1000000, no 1e+06).
        auto entero = static_cast<long long>(n);
        auto r = n == double(entero) ? std::to_chars(b, b + sizeof b, entero)
                                     : std::to_chars(b, b + sizeof b, n);
        return std::string(b, r.ptr);
    }
    if (v.es_logico()) return v.logico() ? ".T." : ".F.";
    if (v.es_fecha()) return v.fecha().vacia() ? "{}" : "{^" + v.fecha().iso() + "}";
    if (v.es_fecha_hora()) {
        if (v.fecha_hora().vacia()) return "{}";
        int s = v.fecha_hora().milisegundos / 1000;
        return "{^" + v.fecha_hora().fecha.iso() + " " + dos(s / 3600) + ":" + dos(s / 60 % 60) +
               ":" + dos(s % 60) + "}";
    }
    return ".NULL.";
}

}  // namespace veldra::expresion::pruebas
