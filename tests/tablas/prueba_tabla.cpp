#include <gtest/gtest.h>

#include "tablas/archivo_memoria.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::tablas {
namespace {

TEST(Tabla, CreaAgregaYLee) {
    auto t = Tabla::crear(std::make_unique<ArchivoMemoria>("prueba.dbf"), nullptr,
                          {{"codart", 'C', 15}, {"precio", 'N', 12, 2}, {"fecha", 'D'}, {"activo", 'L'}});
    t->agregar({{0, "0001"}, {1, 12.5}, {2, Fecha{2024, 12, 31}}, {3, true}});
    ASSERT_EQ(t->total_registros(), 1u);
    auto r = t->leer(1);
    EXPECT_EQ(r.valor(0).texto(), "0001");
    EXPECT_DOUBLE_EQ(r.valor(1).numero(), 12.5);
    EXPECT_EQ(r.valor(2).fecha(), (Fecha{2024, 12, 31}));
    EXPECT_TRUE(r.valor(3).logico());
}

}  // namespace
}  // namespace veldra::tablas
