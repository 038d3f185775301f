#pragma once

// El cuerpo común de los arneses de hojas: leer la hoja activa con topes rebajados (para que
// el fuzzer no confunda un archivo grande legítimo con una fuga) y tocar cada celda de las
// primeras filas. Un veldra::Error es un rechazo correcto; cualquier otra cosa, un fallo.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "hoja/lector_hoja.h"
#include "tablas/error.h"

namespace veldra::fuzz {

inline void leer_hoja_hostil(const std::uint8_t* datos, std::size_t tamano) {
    hoja::LimitesLectura limites;
    limites.parte_grande = 64 * hoja::MiB;
    limites.parte_pequena = 4 * hoja::MiB;
    limites.total_descomprimido = 128 * hoja::MiB;
    try {
        hoja::Hoja h = hoja::leer_hoja_activa_de(
            std::string_view(reinterpret_cast<const char*>(datos), tamano), "fuzz", limites);
        std::vector<hoja::Celda> fila;
        std::size_t suma = 0;
        for (std::uint32_t f = 1; f <= h.filas() && f <= 200; ++f) {
            h.leer_fila(f, fila);
            for (const auto& c : fila)
                for (char ch : c.texto)
                    suma += std::uint8_t(ch);
        }
        (void)h.celda(h.filas(), h.columnas());
        volatile std::size_t sumidero = suma;
        (void)sumidero;
    } catch (const Error&) {
    }
}

}  // namespace veldra::fuzz
