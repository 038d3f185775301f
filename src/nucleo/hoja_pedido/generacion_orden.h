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
    // Las claves de la fila siguiente, de la principal a la última.
    void agregar(std::span<const tablas::Valor> claves);
    size_t filas() const { return inicios_.size(); }
    // Los números de fila (desde 0, en el orden de llegada) ordenados.
    std::vector<uint32_t> ordenar() const;

  private:
    int comparar(uint32_t a, uint32_t b) const;

    std::string bloque_;           // por clave: su tipo y su valor en bytes
    std::vector<size_t> inicios_;  // dónde empieza cada fila en el bloque
};

}  // namespace veldra::nucleo
