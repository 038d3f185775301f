#pragma once

// El orden de las filas de salida01: ascendente por cada clave, los textos por sus códigos de
// carácter con el más corto completado con blancos, los números por su valor, y a igual
// clave el orden de llegada.
//
// Solo se guardan las claves, empaquetadas una fila tras otra en un bloque (no los valores de
// toda la fila): con un millón de productos es lo que cabe en unas decenas de MiB.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tablas/valor.h"

namespace veldra::nucleo {

class ClavesOrden {
  public:
    // Cuántas filas se esperan a lo más: reservar no ocupa memoria hasta que se usa, y evita
    // que el índice de filas se copie al crecer.
    void reservar(size_t filas) { inicios_.reserve(filas); }
    // Las claves de la fila siguiente, de la principal a la última (siempre las mismas).
    void agregar(std::span<const tablas::Valor> claves);
    size_t filas() const { return inicios_.size(); }
    // Los números de fila (desde 0, en el orden de llegada) ordenados.
    std::vector<uint32_t> ordenar() const;

  private:
    int comparar(uint32_t a, uint32_t b) const;
    const char* fila(uint32_t i) const;

    // Por clave, su tipo y su valor en bytes. En trozos de tamaño fijo, nunca una fila partida:
    // un solo bloque que dobla al crecer tendría un momento el doble en memoria.
    std::vector<std::string> trozos_;
    std::vector<uint64_t> inicios_;  // de cada fila: su trozo (32 bits altos) y su posición
    std::string fila_;               // la fila que se está empaquetando
    size_t claves_ = 0;
};

}  // namespace veldra::nucleo
