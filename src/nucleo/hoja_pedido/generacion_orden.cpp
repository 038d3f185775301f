#include "nucleo/hoja_pedido/generacion_orden.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>

#include "nucleo/hoja_pedido/generacion_filtro.h"

namespace veldra::nucleo {

namespace {

using tablas::Valor;

// Primero los nulos, luego por tipo; dentro de un tipo, por su valor.
int comparar_valores(const Valor& a, const Valor& b) {
    if (a.dato().index() != b.dato().index()) return a.dato().index() < b.dato().index() ? -1 : 1;
    if (a.es_texto()) return comparar_rellenando(a.texto(), b.texto());
    if (a.es_numero()) return a.numero() < b.numero() ? -1 : a.numero() > b.numero();
    if (a.es_fecha()) return a.fecha() < b.fecha() ? -1 : a.fecha() > b.fecha();
    if (a.es_logico()) return int(a.logico()) - int(b.logico());
    return 0;
}

// Un número en 8 bytes que comparados con memcmp dan su orden: el signo invertido para los
// positivos y todos los bits para los negativos, y de mayor a menor byte.
void escribir_numero(double v, char* destino) {
    if (v == 0) v = 0;  // -0 y 0 son iguales
    uint64_t b = std::bit_cast<uint64_t>(v);
    b = (b >> 63) ? ~b : b | (uint64_t(1) << 63);
    for (int i = 7; i >= 0; --i, b >>= 8)
        destino[i] = char(b & 0xFF);
}

}  // namespace

std::vector<size_t> ordenar_filas(const std::vector<Valor>& valores, size_t ancho_fila,
                                  const std::vector<size_t>& claves) {
    const size_t filas = ancho_fila == 0 ? 0 : valores.size() / ancho_fila;
    std::vector<size_t> orden(filas);
    std::iota(orden.begin(), orden.end(), 0);
    if (claves.empty() || filas < 2) return orden;
    auto valor = [&](size_t fila, size_t k) -> const Valor& {
        return valores[fila * ancho_fila + k];
    };

    // Cuando cada clave es toda de textos o toda de números (lo de salida01), las claves de
    // una fila se copian una tras otra en un solo bloque, los textos rellenos de blancos hasta
    // el más largo de su columna: ordenar es entonces comparar tramos del mismo largo con
    // memcmp, sin saltar por la memoria de cada texto. Si no, se compara valor a valor.
    std::vector<size_t> largo(claves.size());
    std::vector<bool> numerica(claves.size());
    bool empaquetable = true;
    for (size_t c = 0; c < claves.size() && empaquetable; ++c) {
        numerica[c] = valor(0, claves[c]).es_numero();
        for (size_t f = 0; f < filas && empaquetable; ++f) {
            const Valor& v = valor(f, claves[c]);
            empaquetable = numerica[c] ? v.es_numero() : v.es_texto();
            if (empaquetable && !numerica[c]) largo[c] = std::max(largo[c], v.texto().size());
        }
        if (numerica[c]) largo[c] = 8;
    }
    if (!empaquetable) {
        std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
            for (size_t k : claves)
                if (int c = comparar_valores(valor(a, k), valor(b, k))) return c < 0;
            return false;
        });
        return orden;
    }
    const size_t paso = std::accumulate(largo.begin(), largo.end(), size_t(0));
    std::string bloque(filas * paso, ' ');
    for (size_t f = 0; f < filas; ++f) {
        char* p = bloque.data() + f * paso;
        for (size_t c = 0; c < claves.size(); p += largo[c], ++c) {
            const Valor& v = valor(f, claves[c]);
            if (numerica[c])
                escribir_numero(v.numero(), p);
            else
                std::memcpy(p, v.texto().data(), v.texto().size());
        }
    }
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        return std::memcmp(bloque.data() + a * paso, bloque.data() + b * paso, paso) < 0;
    });
    return orden;
}

}  // namespace veldra::nucleo
