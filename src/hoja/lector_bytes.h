#pragma once

// Enteros y dobles little-endian dentro de los datos de un libro (.xls: el contenedor CFB y
// los registros BIFF). La codificación es la de tablas/binario.h, que las tablas y las hojas
// comparten; aquí solo se adapta a los datos que los lectores tienen, un string_view y un
// desplazamiento. Quien llama ya comprobó que los bytes están.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tablas/binario.h"

namespace veldra::hoja::lectura {

inline const std::uint8_t* bytes_en(std::string_view d, std::size_t i) {
    return reinterpret_cast<const std::uint8_t*>(d.data()) + i;
}
inline std::uint16_t le16(std::string_view d, std::size_t i) {
    return tablas::leer_u16le(bytes_en(d, i));
}
inline std::uint32_t le32(std::string_view d, std::size_t i) {
    return tablas::leer_u32le(bytes_en(d, i));
}
inline std::uint64_t le64(std::string_view d, std::size_t i) {
    return tablas::leer_u64le(bytes_en(d, i));
}
inline double le_double(std::string_view d, std::size_t i) {
    return tablas::leer_doble_le(bytes_en(d, i));
}

}  // namespace veldra::hoja::lectura
