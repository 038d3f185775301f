// pedidos-veldra clientes, articulos y grupos: lo que listan las búsquedas, como CSV.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ayudantes/orden_prueba.h"
#include "carpeta_temporal.h"
#include "comando_consulta.h"
#include "comando_demo.h"
#include "comando_listas.h"
#include "comando_opciones.h"
#include "nucleo/sesion/tablas_propias.h"
#include "tablas/tabla.h"

namespace veldra::app {
namespace {

using pruebas::Resultado;

namespace fs = std::filesystem;
using pruebas::CarpetaTemporal;

// Una carpeta de aplicación con los datos de demostración y los ajustes apuntando a ellos.
struct ConDemo {
    ConDemo() {
        nucleo::crear_origen(c / "app/origen");
        std::ostringstream out, err;
        // ADD_FAILURE is used because the ASSERT macros return from the function and cannot be
        // used in a constructor. The test goes on after it, so a failed setup may bring further
        // failures behind this first one.
        if (comando_demo({"--productos", "60"}, c / "app", out, err) != 0)
            ADD_FAILURE() << err.str();
    }
    // One function serves the three lists, which is why the name of the order goes in as an
    // argument ahead of the rest.
    Resultado listas(const std::string& orden, const std::vector<std::string>& args) {
        return pruebas::correr(comando_listas, orden, args, c / "app");
    }
    // La misma lista por otro camino: la orden consulta, con la condición escrita a mano.
    std::string consulta(const std::string& tabla, const std::string& condicion,
                         const std::string& campos, const std::string& orden) {
        // This path receives the table file directly and not the application folder, so a
        // condition saved in the settings has to be repeated by hand in `condicion`.
        std::ostringstream out, err;
        int e = comando_consulta(
            {demo(tabla), "--condicion", condicion, "--campos", campos, "--orden", orden}, out,
            err);
        EXPECT_EQ(e, 0) << err.str();
        return out.str();
    }
    std::string demo(const std::string& r) const { return c / ("app/veldranet-demo/" + r); }
    CarpetaTemporal c;
};

// El CSV sin su cabecera.
std::string cuerpo(const std::string& csv) {
    // Cuts after the first CRLF, so the text must have a heading line. The list titles are checked
    // separately, and only the rows are compared between the two orders.
    return csv.substr(csv.find("\r\n") + 2);
}

// The first three letters of "Bebidas" and "Bebés" match, and then 'i' has a lower code than 'é';
// a Spanish dictionary order would swap them. The codes 04, 10, 14, 03 show that the code plays no
// part, and the name with a comma comes out quoted.
TEST(ComandoListas, GruposEnElOrdenDeSusNombres) {
    ConDemo d;
    auto r = d.listas("grupos", {});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // Por códigos de carácter: "Bebidas" antes que "Bebés".
    EXPECT_TRUE(
        r.salida.starts_with("Código,Grupo de Artículo\r\n"
                             "04,Aceites y vinagres\r\n"
                             "10,Bebidas\r\n"
                             "14,Bebés\r\n"
                             "03,\"Café, té y cacao\"\r\n"))
        << r.salida;
}

TEST(ComandoListas, ListaLoQueDaLaConsultaEquivalente) {
    ConDemo d;
    // `orden` and `args` go to the list, and the fields from `tabla` on describe the same rows for
    // the query. `campos` must follow the column order of `cabecera`, and `por` is the field that
    // sorts.
    struct Caso {
        std::string orden;
        std::vector<std::string> args;
        std::string cabecera, tabla, condicion, campos, por;
    };
    const std::string articulos = "codart,nomart,precio_a", clientes = "codcli,nomcli,cif";
    // The search "café 500" becomes two conditions joined by .AND.: each word must appear
    // somewhere in code plus name, regardless of case and not necessarily together.
    const Caso sin_filtro[] = {
        {"articulos",
         {"--buscar", "café 500"},
         "Código,Nombre del Artículo,Precio A",
         "EMPRESA1/vdctainv.dbf",
         "'CAFÉ' $ UPPER(codart+nomart) .AND. '500' $ UPPER(codart+nomart)",
         articulos,
         "nomart"},
        {"articulos",
         {"--empresa", "2"},
         "Código,Nombre del Artículo,Precio A",
         "EMPRESA2/vdctainv.dbf",
         "",
         articulos,
         "nomart"},
        {"clientes",
         {},
         "Código,Nombre del Cliente,R.I.F.",
         "EMPRESA1/vdctacli.dbf",
         "",
         clientes,
         "nomcli"},
    };
    // Con la condición de los ajustes, los clientes que no la cumplen no se listan nunca.
    const Caso con_filtro[] = {
        {"clientes",
         {},
         "Código,Nombre del Cliente,R.I.F.",
         "EMPRESA1/vdctacli.dbf",
         "vendedor = '01'",
         clientes,
         "nomcli"},
        {"clientes",
         {"--empresa", "2", "--buscar=farmacia"},
         "Código,Nombre del Cliente,R.I.F.",
         "EMPRESA2/vdctacli.dbf",
         "vendedor = '01' .AND. 'FARMACIA' $ UPPER(codcli+nomcli)",
         clientes,
         "nomcli"},
    };
    // An ASSERT inside the lambda leaves only the lambda, so the remaining cases still run.
    auto comprobar = [&](const Caso& c) {
        auto r = d.listas(c.orden, c.args);
        ASSERT_EQ(r.estado, 0) << r.errores;
        EXPECT_TRUE(r.salida.starts_with(c.cabecera + "\r\n")) << r.salida;
        std::string esperado = cuerpo(d.consulta(c.tabla, c.condicion, c.campos, c.por));
        // Two empty lists would be equal and prove nothing, so each case must bring at least one
        // row.
        EXPECT_FALSE(esperado.empty()) << c.condicion;
        EXPECT_EQ(cuerpo(r.salida), esperado) << c.orden << " " << c.condicion;
    };
    for (const auto& c : sin_filtro)
        comprobar(c);
    std::ostringstream out, err;
    // The condition is saved in the application folder and affects every later list of clients, so
    // the unfiltered cases have to run before this point. The second filtered case shows that it
    // also holds for company 2 and is added to the search words.
    ASSERT_EQ(comando_opciones({"--filtro", "vendedor = '01'"}, d.c / "app", out, err), 0)
        << err.str();
    for (const auto& c : con_filtro)
        comprobar(c);
}

TEST(ComandoListas, Errores) {
    ConDemo d;
    // Only the groups table of company 2 disappears. The last case needs it and fails with 1,
    // while the usage errors on `grupos` still end with 2.
    fs::remove(d.demo("EMPRESA2/vdgruinv.dbf"));
    struct Caso {
        std::string orden;
        std::vector<std::string> args;
        int estado;
        std::string mensaje;
    } casos[] = {
        {"grupos", {"--otra"}, 2, "Argumento desconocido: --otra\n"},
        {"grupos", {"--buscar"}, 2, "Falta el valor de --buscar.\n"},
        {"grupos", {"--empresa", "1", "--empresa=2"}, 2, "La opción --empresa está repetida.\n"},
        {"clientes", {"--empresa", "9"}, 1, "No existe la empresa en la posición 9"},
        {"grupos", {"--empresa", "2"}, 1, "vdgruinv"},
    };
    for (const auto& c : casos) {
        auto r = d.listas(c.orden, c.args);
        EXPECT_EQ(r.estado, c.estado) << c.orden << " " << c.args[0];
        // Looks for a fragment, so for the missing table it is enough that the message names it.
        EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
        EXPECT_EQ(r.salida, "");
    }

    // Una condición de clientes guardada sin pasar por las opciones, y que no compila.
    auto xsistema = tablas::Tabla::abrir(d.c / "app/xsistema.dbf");
    xsistema->actualizar(1, {{xsistema->indice_obligatorio("filtro"), "saldo = "}});
    // Lets go of the table before the order opens the same file.
    xsistema.reset();
    auto r = d.listas("clientes", {});
    EXPECT_EQ(r.estado, 1);
    // The comparison has no right-hand side, so it cannot compile. The message must quote the
    // saved condition; the reason after the colon is left open.
    EXPECT_TRUE(r.errores.starts_with("La condición de la búsqueda «saldo = »: ")) << r.errores;
}

}  // namespace
}  // namespace veldra::app
