// El cliente de un pedido: el código como está guardado, si existe y cumple la condición de
// clientes de los ajustes; si no, un mensaje que dice cuál de las dos cosas falla.

#include <gtest/gtest.h>

#include "demo/datos_demo.h"
#include "nucleo/comun/texto.h"
#include "nucleo/pedido/cliente_pedido.h"
#include "nucleo/veldranet/veldranet.h"
#include "sesion_prueba.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

TEST(ClientePedido, ElCodigoGuardadoOPorQueNo) {
    pruebas::SesionPrueba p;
    OpcionesDemo op;
    op.productos = 10;
    op.clientes = 5;
    op.imagenes = 0;
    auto demo = crear_datos_demo(p.carpeta / "vn", op);
    std::string empresa = carpeta_empresa(demo.archifis, demo.empresas[0].camino);
    auto t = tablas::Tabla::abrir(ruta_tabla(empresa, "vdctacli"));
    const std::string codigo(recortar(t->leer(2).valor(t->indice("codcli")).texto()));
    const std::string vendedor(recortar(t->leer(2).valor(t->indice("vendedor")).texto()));
    struct Caso {
        std::string filtro, pedido;
        const char* error;  // nullptr: lo da, relleno al ancho de codcli
    };
    const Caso casos[] = {
        {"verdad", "  " + codigo + " ", nullptr},
        {"vendedor = \"" + vendedor + "\"", codigo, nullptr},
        {"verdad", "NOEXISTE", "no existe en la empresa"},
        {"vendedor = \"ZZ\"", codigo, "no cumple la condición para los clientes de los ajustes"},
        // Falla al evaluarse: el mensaje dice que es la condición de los ajustes y cuál.
        {"val(vendedor) / 0 > 1", codigo,
         "La condición de clientes de los ajustes («val(vendedor) / 0 > 1») no se puede "
         "evaluar con el cliente "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtro + " / " + c.pedido);
        p.sesion->g.c_filtro = c.filtro;
        try {
            std::string r = cliente_del_pedido(*p.sesion, empresa, c.pedido, "EMPRESA1");
            EXPECT_EQ(c.error, nullptr) << "dio " << r;
            EXPECT_EQ(r, ajustar(codigo, 10));
        } catch (const Error& e) {
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace veldra::nucleo
