/*
 * Keeps the file contents in a byte vector and its locks in a map, so locks conflict only between
 * users of the same object.
 */
#include "archivo_memoria.h"

#include <cstring>

#include "error.h"

namespace veldra::tablas {

size_t ArchivoMemoria::leer(uint64_t posicion, void* destino, size_t n) {
    if (posicion >= datos_.size()) return 0;
    // Reads are cut at the end: 5 bytes at position 8 of 10 yield 2.
    size_t k = std::min<uint64_t>(n, datos_.size() - posicion);
    std::memcpy(destino, datos_.data() + posicion, k);
    return k;
}

void ArchivoMemoria::escribir(uint64_t posicion, const void* origen, size_t n) {
    if (solo_lectura_)
        throw Error(CodigoError::solo_lectura, "El archivo " + nombre_ + " es de solo lectura.");
    // Writing beyond the end fills the gap with zeros.
    if (posicion + n > datos_.size()) datos_.resize(posicion + n);
    std::memcpy(datos_.data() + posicion, origen, n);
}

bool ArchivoMemoria::bloquear(uint64_t posicion, uint64_t largo, bool exclusivo,
                              std::chrono::milliseconds) {
    for (auto& [rango, excl] : bloqueos_) {
        // Ranges are half-open, so 10-14 and 15-19 do not overlap. Shared locks may overlap, and a
        // conflict fails at once without waiting.
        bool solapa = rango.first < posicion + largo && posicion < rango.first + rango.second;
        if (solapa && (excl || exclusivo)) return false;
    }
    bloqueos_[{posicion, largo}] = exclusivo;
    return true;
}

void ArchivoMemoria::desbloquear(uint64_t posicion, uint64_t largo) {
    // The pair must match the one given to bloquear exactly; part of a range cannot be released.
    bloqueos_.erase({posicion, largo});
}

}  // namespace veldra::tablas
