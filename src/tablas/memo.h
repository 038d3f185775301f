#pragma once

// Archivos memo: .fpt (familia 0x30 y 0xF5), .dbt de dBase III y de dBase IV.
//
// .fpt: cabecera de 512 bytes; bytes 0-3 el siguiente bloque libre (u32 BE), 6-7 el tamaño
//       del bloque (u16 BE). Cada memo: tipo (u32 BE), largo (u32 BE) y los datos.
// .dbt III: bloques de 512; bytes 0-3 el siguiente libre (u32 LE); el texto acaba en 1A 1A.
// .dbt IV: igual, tamaño de bloque en 20-21 (u16 LE); cada memo lleva FF FF 08 00 y el largo
//       (u32 LE, contando esos 8 bytes).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "archivo.h"
#include "cabecera.h"

namespace veldra::tablas {

inline constexpr size_t largo_cabecera_memo = 512;
inline constexpr uint32_t memo_tipo_binario = 0;
inline constexpr uint32_t memo_tipo_texto = 1;

// La extensión del archivo memo de ese tipo, junto al .dbf con su mismo nombre.
inline const char* extension_memo(TipoMemo t) {
    return t == TipoMemo::fpt ? ".fpt" : ".dbt";
}

class ArchivoMemo {
  public:
    // Lee y valida la cabecera.
    ArchivoMemo(std::unique_ptr<Archivo> archivo, TipoMemo tipo);
    // Escribe la cabecera de un memo vacío.
    static void inicializar(Archivo& archivo, TipoMemo tipo, uint16_t tamano_bloque);

    // Los datos del memo que empieza en el bloque (0: vacío). Lanza Error si el
    // puntero o el largo salen del archivo.
    std::string leer(uint32_t bloque);
    // Escribe los datos en el siguiente bloque libre y luego avanza la cabecera.
    // Devuelve el bloque. Quien llama tiene el bloqueo de la tabla.
    uint32_t escribir(std::string_view datos, uint32_t tipo_bloque);
    // Relee el siguiente bloque libre (otro proceso pudo escribir).
    uint32_t siguiente_libre();
    void restaurar_siguiente_libre(uint32_t bloque);

    uint32_t tamano_bloque() const { return tamano_bloque_; }
    TipoMemo tipo() const { return tipo_; }
    Archivo& archivo() { return *archivo_; }

  private:
    std::unique_ptr<Archivo> archivo_;
    TipoMemo tipo_;
    uint32_t tamano_bloque_ = 512;
};

}  // namespace veldra::tablas
