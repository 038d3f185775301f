/*
 * Converts integers and doubles to and from bytes with shifts, so the result depends neither on
 * the host's byte order nor on the alignment of the pointer. No function checks bounds: the caller
 * must supply the 2, 4 or 8 bytes involved.
 */
#pragma once

// Codificación explícita de enteros en bytes: los archivos de tablas mezclan
// little-endian (.dbf, .dbt) y big-endian (.fpt, claves .cdx).

#include <cstdint>
#include <cstring>

namespace veldra::tablas {

inline uint16_t leer_u16le(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t leer_u32le(const uint8_t* p) {
    // Each byte is widened before shifting, because a top byte of 0x80 or more would otherwise be
    // shifted into the sign bit of an int.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t leer_u64le(const uint8_t* p) {
    return uint64_t(leer_u32le(p)) | (uint64_t(leer_u32le(p + 4)) << 32);
}
inline uint16_t leer_u16be(const uint8_t* p) {
    return uint16_t((p[0] << 8) | p[1]);
}
inline uint32_t leer_u32be(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline void escribir_u16le(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void escribir_u32le(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline void escribir_u64le(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline void escribir_u16be(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void escribir_u32be(uint8_t* p, uint32_t v) {
    // The shifts run 24, 16, 8, 0, so 0x01020304 is stored as 01 02 03 04.
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (24 - 8 * i));
}

inline double leer_doble_le(const uint8_t* p) {
    uint64_t bits = leer_u64le(p);
    double d;
    // Copying the bits avoids reading the integer through a double pointer, which the aliasing
    // rules forbid.
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
inline void escribir_doble_le(uint8_t* p, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof d);
    escribir_u64le(p, bits);
}

}  // namespace veldra::tablas
