// El compilador de claves que el motor usa para sus índices: compila sobre los campos de la
// tabla y evalúa registro a registro; lo que el lenguaje no entiende es un error al compilar.

#include <gtest/gtest.h>

#include "expresion/claves_indice.h"
#include "tablas/archivo_memoria.h"
#include "tablas/tabla.h"

namespace veldra::expresion {
namespace {

TEST(ClavesIndice, CompilaSobreLaTablaYEvaluaCadaRegistro) {
    auto t = tablas::Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("t.dbf"), nullptr,
                                  {{"codigo", 'C', 4}, {"fecha", 'D'}});
    t->agregar({{0, "ab"}, {1, tablas::Fecha{2024, 3, 1}}});
    auto c = compilador_claves();
    auto k = c->compilar("UPPER(codigo)+DTOS(fecha)", *t);
    EXPECT_EQ(k->evaluar(t->leer(1)), tablas::Valor("AB  20240301"));
    EXPECT_ANY_THROW(c->compilar("NOEXISTE(codigo)", *t));
    EXPECT_ANY_THROW(c->compilar("codigo +", *t));
    EXPECT_ANY_THROW(c->compilar("otro_campo", *t));
}

}  // namespace
}  // namespace veldra::expresion
