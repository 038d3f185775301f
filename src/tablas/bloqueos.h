#pragma once

// Bytes que se bloquean en una tabla compartida. Los motores de esta familia bloquean
// bytes muy por encima de los datos, para que un bloqueo nunca impida leer (en un servidor
// Windows los bloqueos son obligatorios y frenarían las lecturas de VeldraNet).

#include <cstdint>

namespace veldra::tablas {

inline constexpr uint64_t byte_cabecera = 0x7FFFFFFE;          // cabecera y altas
inline constexpr uint64_t inicio_archivo_entero = 0x77FFFFFF;  // bloqueo del archivo entero
inline constexpr uint64_t largo_archivo_entero = 0x07FFFFFF;
// Byte propio, justo debajo del rango del archivo entero: cada apertura lo toma compartido
// y la apertura exclusiva lo toma exclusivo, así que una exclusiva y cualquier otra chocan.
inline constexpr uint64_t byte_apertura = 0x77FFFFFE;

// El registro r (desde 1) se bloquea en 0x7FFFFFFE − r.
inline constexpr uint64_t byte_registro(uint32_t r) {
    return byte_cabecera - r;
}

}  // namespace veldra::tablas
