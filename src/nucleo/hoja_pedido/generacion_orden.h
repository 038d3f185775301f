#pragma once

// El orden de las filas de salida01: ascendente por cada clave, los textos por sus códigos de
// carácter con el más corto completado con blancos, los números por su valor, y a igual
// clave el orden de llegada.
//
// Solo se guardan las claves, empaquetadas una fila tras otra (no los valores de toda la fila).
// Pasado un límite, las que hay se ordenan y se vuelcan a un archivo temporal como un tramo
// ordenado; al final los tramos se mezclan. Así la memoria no crece con los productos.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tablas/valor.h"

namespace veldra::nucleo {

class ClavesOrden {
  public:
    // `limite`: bytes de claves en memoria (con lo que ocupa ordenarlas) antes de volcar un
    // tramo.
    explicit ClavesOrden(size_t limite = size_t(16) << 20) : limite_(limite) {}

    // Cuántas filas se esperan a lo más: reservar no ocupa memoria hasta que se usa, y evita
    // que el índice de filas se copie al crecer.
    void reservar(size_t filas) { inicios_.reserve(filas); }
    // Las claves de la fila siguiente, de la principal a la última (siempre las mismas).
    void agregar(std::span<const tablas::Valor> claves);
    size_t filas() const { return primera_ + inicios_.size(); }
    // Los números de fila (desde 0, en el orden de llegada) ordenados. Deja vacío el objeto.
    std::vector<uint32_t> ordenar();

  private:
    struct Cerrar {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // Una fila al ordenar: el principio de sus claves en enteros que se comparan como sus
    // bytes, si las claves caben enteras en ellos, y dónde están empaquetadas.
    static constexpr size_t enteros_prefijo = 4;
    struct EntradaOrden {
        uint64_t prefijo[enteros_prefijo];
        const char* claves;
        uint32_t largo;  // de las claves empaquetadas
        uint32_t indice : 31;
        uint32_t entera : 1;
    };
    const char* fila(uint32_t i) const;
    EntradaOrden entrada(uint32_t i) const;
    std::vector<uint32_t> ordenar_en_memoria() const;
    void volcar_tramo();
    std::vector<uint32_t> mezclar_tramos();

    size_t limite_;
    size_t en_memoria_ = 0;  // bytes de claves del tramo actual
    uint32_t primera_ = 0;   // número de la primera fila del tramo actual
    std::unique_ptr<std::FILE, Cerrar> temporal_;
    std::vector<uint64_t> fin_tramos_;  // dónde acaba cada tramo en el temporal

    // Por clave, su tipo y su valor en bytes. En trozos de tamaño fijo, nunca una fila partida:
    // un solo bloque que dobla al crecer tendría un momento el doble en memoria.
    std::vector<std::string> trozos_;
    std::vector<uint64_t> inicios_;  // de cada fila: su trozo (32 bits altos) y su posición
    std::string fila_;               // la fila que se está empaquetando
    std::vector<size_t> anchos_;     // por clave, el texto más largo del tramo
    size_t claves_ = 0;
};

}  // namespace veldra::nucleo
