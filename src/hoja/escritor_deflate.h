#pragma once

// Compresión de las partes nuevas del libro (deflate crudo, el método 8 de zip) y su CRC-32.

#include <cstdint>
#include <string>
#include <string_view>

namespace veldra::hoja::escritura {

struct ParteComprimida {
    std::string datos;      // tal como van en el zip
    uint16_t metodo = 0;    // 0 guardado, 8 deflate
    uint32_t crc = 0;       // CRC-32 de los bytes sin comprimir
    uint64_t original = 0;  // bytes sin comprimir
};

// Nivel para la hoja: con datos tan repetitivos el 1 comprime casi como el 6 en una fracción
// del tiempo (medido en bench/hoja/banco_escritor.cpp).
inline constexpr int nivel_hoja = 1;
// Nivel para las partes pequeñas (estilos, relaciones), donde el tiempo no cuenta.
inline constexpr int nivel_partes = 6;

// Comprime `datos`; si deflate no gana nada, la parte va guardada sin comprimir.
ParteComprimida comprimir(std::string_view datos, int nivel);

}  // namespace veldra::hoja::escritura
