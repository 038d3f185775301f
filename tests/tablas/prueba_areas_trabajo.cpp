/*
 * Exercises work areas with in-memory, one-field tables, from opening and selecting by alias to
 * the errors once nothing is selected.
 */
#include <gtest/gtest.h>

#include "tablas/archivo_memoria.h"
#include "tablas/areas_trabajo.h"
#include "tablas/error.h"

namespace veldra::tablas {
namespace {

std::unique_ptr<Tabla> tabla(const std::string& nombre) {
    return Tabla::crear(std::make_unique<ArchivoMemoria>(nombre), nullptr, {{"c", 'C', 1}});
}

TEST(AreasTrabajo, UnaTablaPorAliasYUnaSeleccionada) {
    AreasTrabajo a;
    a.poner("Pedido", tabla("vdencped.dbf"));
    a.poner("renglon", tabla("vdrenped.dbf"));
    // poner also selects the alias it adds, so the latest one is current.
    EXPECT_EQ(a.seleccionado(), "renglon");
    EXPECT_EQ(a.actual().nombre(), "vdrenped.dbf");
    a.seleccionar("PEDIDO");  // los alias no distinguen mayúsculas
    EXPECT_EQ(a.actual().nombre(), "vdencped.dbf");
    // The clash ignores case too, and the rejected call must leave the first table in place.
    EXPECT_THROW(a.poner("pedido", tabla("otra.dbf")), Error);
    EXPECT_EQ(a.tabla("pedido").nombre(), "vdencped.dbf");

    a.cerrar("renglon");  // cerrar otro alias no cambia la selección
    EXPECT_EQ(a.seleccionado(), "pedido");
    // Closing an alias that isn't open must do nothing, not throw.
    a.cerrar("no-abierto");
    a.cerrar("pedido");
    EXPECT_EQ(a.seleccionado(), "");
    EXPECT_THROW(a.actual(), Error);
    EXPECT_THROW(a.seleccionar("pedido"), Error);
    EXPECT_FALSE(a.abierta("pedido"));
}

}  // namespace
}  // namespace veldra::tablas
