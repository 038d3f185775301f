// El orden de salida01 desde las claves empaquetadas: cada caso da las claves de unas filas y
// el orden de llegada esperado tras ordenar.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nucleo/hoja_pedido/generacion_orden.h"
#include "tablas/fecha.h"

namespace veldra::nucleo {
namespace {

using tablas::Valor;

struct Caso {
    const char* que;
    std::vector<std::vector<Valor>> filas;
    std::vector<uint32_t> esperado;
};

TEST(GeneracionOrden, ClavesEmpaquetadasOrdenanComoLosValores) {
    const std::string largo_a(300, 'a');
    const std::vector<Caso> casos = {
        {"los blancos del final no cuentan; un carácter de control va antes del blanco",
         {{Valor("ab  ")}, {Valor("ab\x01")}, {Valor("ab")}, {Valor("a")}},
         {3, 1, 0, 2}},
        {"a igual clave, el orden de llegada",
         {{Valor("b"), Valor(2.0)},
          {Valor("a"), Valor(9.0)},
          {Valor("b"), Valor(1.0)},
          {Valor("a"), Valor(9.0)}},
         {1, 3, 2, 0}},
        {"números negativos, el cero con signo y el infinito",
         {{Valor(1.5)},
          {Valor(-0.0)},
          {Valor(-2.0)},
          {Valor(0.0)},
          {Valor(-INFINITY)},
          {Valor(INFINITY)}},
         {4, 2, 1, 3, 0, 5}},
        {"primero los nulos, luego por tipo",
         {{Valor(1.0)}, {Valor("z")}, {Valor()}, {Valor(tablas::Fecha{2024, 1, 2})}, {Valor(true)}},
         {2, 1, 0, 3, 4}},
        {"fechas por año, mes y día; lógicos falso antes que verdadero",
         {{Valor(tablas::Fecha{2024, 10, 1}), Valor(true)},
          {Valor(tablas::Fecha{2024, 9, 30}), Valor(true)},
          {Valor(tablas::Fecha{2024, 10, 1}), Valor(false)}},
         {1, 2, 0}},
        {"textos de más de 255 bytes (el largo en cinco bytes) y la clave que les sigue",
         {{Valor(largo_a + "b"), Valor(1.0)},
          {Valor(largo_a), Valor(2.0)},
          {Valor(largo_a + "b"), Valor(0.0)},
          {Valor(largo_a + " "), Valor(1.0)}},
         {3, 1, 2, 0}},
        {"bytes altos (UTF-8) después de los ASCII",
         {{Valor("\xc3\xb1")}, {Valor("o")}, {Valor("n")}},
         {2, 1, 0}},
    };
    for (const Caso& c : casos) {
        ClavesOrden claves;
        for (const auto& fila : c.filas)
            claves.agregar(fila);
        EXPECT_EQ(claves.ordenar(), c.esperado) << c.que;
    }
}

TEST(GeneracionOrden, SinClavesQuedaElOrdenDeLlegada) {
    ClavesOrden claves;
    for (int i = 0; i < 3; ++i)
        claves.agregar({});
    EXPECT_EQ(claves.ordenar(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(ClavesOrden().ordenar().empty());
}

}  // namespace
}  // namespace veldra::nucleo
