#include "nucleo/hoja_pedido/generacion_orden.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <string_view>

#include "nucleo/hoja_pedido/generacion_filtro.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

using tablas::Valor;

// El tipo de cada clave va delante de su valor, con el número de su alternativa en
// Valor::Dato: primero los nulos, luego por tipo.
enum Tipo : char { nulo = 0, texto = 1, numero = 2, fecha = 3, logico = 4 };

// El largo de un texto: un byte si es corto (lo normal: un nombre, un grupo), cinco si no.
constexpr uint8_t largo_con_cuatro = 0xFF;

constexpr size_t tam_trozo = 1 << 20;

// Enteros en bytes que comparados con memcmp dan su orden: de mayor a menor byte.
void poner_u64(std::string& s, uint64_t b) {
    char bytes[8];
    for (int i = 7; i >= 0; --i, b >>= 8)
        bytes[i] = char(b & 0xFF);
    s.append(bytes, sizeof bytes);
}

// Un número en 8 bytes con el orden de memcmp: el signo invertido para los positivos y todos
// los bits para los negativos.
void poner_numero(std::string& s, double v) {
    if (v == 0) v = 0;  // -0 y 0 son iguales
    uint64_t b = std::bit_cast<uint64_t>(v);
    poner_u64(s, (b >> 63) ? ~b : b | (uint64_t(1) << 63));
}

void poner_entero(std::string& s, int64_t v) {
    poner_u64(s, uint64_t(v) ^ (uint64_t(1) << 63));
}

void poner_largo(std::string& s, size_t n) {
    if (n < largo_con_cuatro) {
        s.push_back(char(n));
        return;
    }
    if (n > UINT32_MAX)
        throw Error(CodigoError::argumento_invalido,
                    "Un texto por el que se ordena es demasiado largo.");
    const uint32_t n32 = uint32_t(n);
    s.push_back(char(largo_con_cuatro));
    s.append(reinterpret_cast<const char*>(&n32), sizeof n32);
}

size_t leer_largo(const char*& p) {
    const uint8_t corto = uint8_t(*p++);
    if (corto != largo_con_cuatro) return corto;
    uint32_t n;
    std::memcpy(&n, p, sizeof n);
    p += sizeof n;
    return n;
}

}  // namespace

void ClavesOrden::agregar(std::span<const Valor> claves) {
    if (inicios_.empty()) claves_ = claves.size();
    if (claves.size() != claves_)
        throw Error(CodigoError::argumento_invalido,
                    "Todas las filas deben traer las mismas claves de orden.");
    std::string& f = fila_;
    f.clear();
    for (const Valor& v : claves) {
        if (v.es_texto()) {
            // Los blancos del final no cuentan al comparar rellenando con blancos.
            std::string_view t = v.texto();
            while (!t.empty() && t.back() == ' ')
                t.remove_suffix(1);
            f.push_back(texto);
            poner_largo(f, t.size());
            f.append(t);
        } else if (v.es_numero()) {
            f.push_back(numero);
            poner_numero(f, v.numero());
        } else if (v.es_fecha()) {
            f.push_back(fecha);
            poner_entero(f, v.fecha().anio);
            poner_entero(f, v.fecha().mes);
            poner_entero(f, v.fecha().dia);
        } else if (v.es_logico()) {
            f.push_back(logico);
            f.push_back(v.logico() ? 1 : 0);
        } else {
            // Los nulos, y fecha con hora y binario, que no ordenan entre sí: solo su tipo.
            f.push_back(char(v.dato().index()));
        }
    }
    if (trozos_.empty() || trozos_.back().size() + f.size() > trozos_.back().capacity()) {
        if (trozos_.size() > UINT32_MAX)
            throw Error(CodigoError::argumento_invalido, "Demasiadas filas para ordenar.");
        trozos_.emplace_back().reserve(std::max(tam_trozo, f.size()));
    }
    inicios_.push_back((uint64_t(trozos_.size() - 1) << 32) | trozos_.back().size());
    trozos_.back().append(f);
}

const char* ClavesOrden::fila(uint32_t i) const {
    return trozos_[inicios_[i] >> 32].data() + (inicios_[i] & UINT32_MAX);
}

int ClavesOrden::comparar(uint32_t fa, uint32_t fb) const {
    const char* a = fila(fa);
    const char* b = fila(fb);
    for (size_t k = 0; k < claves_; ++k) {
        const char ta = *a++, tb = *b++;
        if (ta != tb) return ta < tb ? -1 : 1;
        size_t largo = 0;
        switch (ta) {
            case texto: {
                const size_t na = leer_largo(a), nb = leer_largo(b);
                if (int c = comparar_rellenando({a, na}, {b, nb})) return c;
                a += na;
                b += nb;
                continue;
            }
            case numero:
                largo = 8;
                break;
            case fecha:
                largo = 24;
                break;
            case logico:
                largo = 1;
                break;
            default:
                continue;
        }
        if (int c = std::memcmp(a, b, largo)) return c;
        a += largo;
        b += largo;
    }
    return 0;
}

std::vector<uint32_t> ClavesOrden::ordenar() const {
    if (inicios_.size() > UINT32_MAX)
        throw Error(CodigoError::argumento_invalido, "Demasiadas filas para ordenar.");
    std::vector<uint32_t> orden(inicios_.size());
    std::iota(orden.begin(), orden.end(), 0u);
    if (claves_ == 0) return orden;  // sin claves: el orden de llegada
    std::stable_sort(orden.begin(), orden.end(),
                     [&](uint32_t a, uint32_t b) { return comparar(a, b) < 0; });
    return orden;
}

}  // namespace veldra::nucleo
