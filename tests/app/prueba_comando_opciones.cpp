// pedidos-veldra opciones e instalar, sobre una carpeta de aplicación propia de cada prueba.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "ayudantes/orden_prueba.h"
#include "carpeta_temporal.h"
#include "comando_demo.h"
#include "comando_opciones.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/tablas_propias.h"
#include "tablas/tabla.h"

namespace veldra::app {
namespace {

using pruebas::Resultado;

using pruebas::CarpetaTemporal;

// La aplicación recién instalada: las copias de origen en su carpeta, como las busca primero.
struct Instalacion {
    Instalacion() { nucleo::crear_origen(c / "app/origen"); }
    Resultado opciones(const std::vector<std::string>& args) {
        return pruebas::correr(comando_opciones, args, c / "app");
    }
    Resultado instalar(const std::vector<std::string>& args) {
        return pruebas::correr(comando_instalar, args, c / "app");
    }
    CarpetaTemporal c;
};

TEST(ComandoOpciones, MuestraYCambiaLosAjustes) {
    Instalacion i;
    auto r = i.opciones({});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.salida,
              "archifis: \nmensa: \ncimagen: \nfiltro: \n"
              "columnas: Código,Nombre,Grupo,Precio,Existencia,Pedido\n");
    r = i.opciones({"--archifis", "/srv/veldranet/vdcom.veldra", "--mensa", "/home/ana/Pedidos",
                    "--filtro", "vendedor = '01'", "--columna", "A=Precio", "--columna",
                    "f=codigo"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // A=Precio lleva Código a D; luego F=Código lleva Pedido a D.
    EXPECT_EQ(r.salida,
              "archifis: /srv/veldranet/vdcom.veldra\nmensa: /home/ana/Pedidos/\ncimagen: \n"
              "filtro: vendedor = '01'\ncolumnas: Precio,Nombre,Grupo,Pedido,Existencia,Código\n");
    EXPECT_EQ(i.opciones({}).salida, r.salida);  // quedó guardado
}

TEST(ComandoOpciones, LoRechazadoNoCambiaNada) {
    Instalacion i;
    const std::string antes = i.opciones({}).salida;
    struct Caso {
        std::vector<std::string> args;
        int estado;
        std::string error;
    };
    const Caso casos[] = {
        {{"--mensa", "/x", "--filtro", "saldo > 0"},
         1,
         "La condición para los clientes no puede llevar el carácter \">\": escríbala con \"<\" "
         "invirtiendo la comparación (por ejemplo 0 < saldo).\n"},
        {{"--archifis", std::string(151, 'a')},
         1,
         "El valor de --archifis no puede pasar de 150 caracteres.\n"},
        {{"--columna", "G=Precio"}, 2, ""},
        {{"--columna", "A=Costo"}, 2, ""},
        {{"--otra", "x"}, 2, ""},
        {{"--mensa"}, 2, ""},
    };
    for (const auto& c : casos) {
        auto r = i.opciones(c.args);
        EXPECT_EQ(r.estado, c.estado) << c.args[0];
        if (!c.error.empty()) {
            EXPECT_EQ(r.errores, c.error);
        }
        EXPECT_EQ(i.opciones({}).salida, antes) << c.args[0];
    }
}

// Con datos de VeldraNet a mano, la condición se compila contra los campos de los clientes.
TEST(ComandoOpciones, LaCondicionSeCompilaContraLosClientes) {
    Instalacion i;
    std::ostringstream out, err;
    ASSERT_EQ(comando_demo({i.c / "vn", "--productos", "20"}, i.c / "app", out, err), 0)
        << err.str();
    EXPECT_EQ(i.opciones({"--filtro", "vendedor = '01' .AND. !EMPTY(cif)"}).estado, 0);
    auto r = i.opciones({"--filtro", "vendedro = '01'"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.errores.find("La condición para los clientes no es válida:"), std::string::npos)
        << r.errores;
    EXPECT_NE(r.errores.find("vendedro"), std::string::npos) << r.errores;
    EXPECT_EQ(i.opciones({"--filtro", "vendedor = "}).estado, 1);
    EXPECT_NE(i.opciones({}).salida.find("filtro: vendedor = '01' .AND. !EMPTY(cif)\n"),
              std::string::npos);
}

TEST(ComandoInstalar, EmpresaYResumenDeLaClaveInicial) {
    Instalacion i;
    auto r = i.instalar(
        {"--empresa", "Distribuidora Ñandú", "--rif", "J-1234", "--clave-inicial", "abc123"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    auto t = tablas::Tabla::abrir(i.c / "app/xcontrol.dbf");
    EXPECT_EQ(t->leer(1).valor(0).texto(), "Distribuidora Ñandú");
    EXPECT_EQ(t->leer(1).valor(1).texto(), "J-1234");
    auto ini = nucleo::leer_instalacion(i.c / "app/instalacion.ini");
    std::string guardado = ini.valor("clave_inicial");
    EXPECT_EQ(guardado.find("ABC123"), std::string::npos);
    EXPECT_TRUE(nucleo::verificar_clave("ABC123", guardado));
    EXPECT_EQ(i.instalar({"--empresa", "X", "--rif", "Y", "--clave-inicial", "ONCELETRASX"}).estado,
              1);
    EXPECT_EQ(i.instalar({"--empresa", "X"}).estado, 2);
}

}  // namespace
}  // namespace veldra::app
