#pragma once

// Los datos inventados de la demostración: productos, grupos y clientes. Cada dato sale de
// una función de (semilla, índice), sin estado: el mismo índice da siempre lo mismo, en
// cualquier orden y con cualquier cantidad.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace veldra::nucleo::demo {

// Un número en [0, n) que depende solo de la semilla, el índice y la sal. Es SplitMix64 y
// no <random>: las distribuciones de la biblioteca estándar cambian de una a otra.
uint32_t elegir(uint64_t semilla, uint64_t indice, uint64_t sal, uint32_t n);

struct GrupoDemo {
    std::string codigo;  // "01" a "20"
    std::string nombre;
};
const std::vector<GrupoDemo>& grupos_demo();

// Lo que un producto es en todas las empresas: las dos comparten el catálogo (y las imágenes,
// que van por código), cada una con sus precios y su existencia.
struct ProductoDemo {
    std::string codigo;  // siete cifras con ceros a la izquierda, creciente con el índice
    std::string nombre;
    size_t grupo = 0;         // índice en grupos_demo()
    size_t presentacion = 0;  // 0 la más pequeña del grupo
    std::string unidad;
    double iva = 0;
};
ProductoDemo producto_demo(uint32_t indice);

struct PreciosDemo {
    std::array<double, 4> precio{};  // A, B, C y D, de mayor a menor
    double existencia = 0;  // hay ceros y negativos; lo que se vende por kilo, con decimales
};
PreciosDemo precios_demo(const ProductoDemo& p, uint32_t indice, uint64_t semilla);

struct ClienteDemo {
    std::string codcli, nomcli, cif, vendedor, direccion, ciudad, telefono;
    double saldo = 0;
};
ClienteDemo cliente_demo(uint32_t indice, uint64_t semilla);

}  // namespace veldra::nucleo::demo
