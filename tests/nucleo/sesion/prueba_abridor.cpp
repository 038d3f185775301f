/*
 * Runs abrir, f_selecciona and f_cerrar on real tables in a temporary folder and checks the state
 * they leave in the session's areas: which alias is selected, which file is behind it and in what
 * order its records are walked. For a missing table abrir returns false and leaves notices in the
 * recording interface, while f_selecciona throws. abrir moves the selection to the alias it opens
 * or finds open; f_selecciona leaves the selection alone. Tables built by hand are released before
 * abrir touches them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "apoyo_indice.h"
#include "nucleo/sesion/abridor.h"
#include "sesion_prueba.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;
using pruebas::SesionPrueba;

TEST(Abridor, RepararDesdeOrigenSegunLaPrimeraLetra) {
    SesionPrueba p;
    // Must be set before abrir("usuario"), which uses it as the destination folder; it is relative
    // to the application folder and does not exist yet.
    p.sesion->g.zudat = "datos/";
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    EXPECT_TRUE(fs::exists(p.app("xsistema.dbf")));  // X: carpeta de la aplicación
    EXPECT_EQ(p.sesion->areas.seleccionado(), "xsistema");
    EXPECT_TRUE(p.sesion->areas.actual().exclusiva());
    ASSERT_TRUE(abrir(*p.sesion, "usuario"));
    EXPECT_TRUE(fs::exists(p.app("datos/usuario.dbf")));  // las demás: zudat, que se crea
    EXPECT_TRUE(p.interfaz.avisos.empty());
}

TEST(Abridor, SinCopiaDeOrigenDosAvisosEnOrden) {
    SesionPrueba p;
    EXPECT_FALSE(abrir(*p.sesion, "inexistente"));
    std::string ruta = p.app("inexistente");
    // Both notices name the path without an extension, because that is how the table was asked
    // for, and the failed attempt leaves no alias behind.
    EXPECT_EQ(p.interfaz.avisos,
              (std::vector<std::string>{
                  "Aviso del Sistema|Error abriendo el archivo: \n" + ruta,
                  "Aviso del Sistema|Verifique sus Datos. Error abriendo el archivo: \n" + ruta}));
    EXPECT_FALSE(p.sesion->areas.abierta("inexistente"));
}

TEST(Abridor, AliasAbiertoSoloSeSelecciona) {
    SesionPrueba p;
    ASSERT_TRUE(abrir(*p.sesion, "xsistema", "", "datos"));
    ASSERT_TRUE(abrir(*p.sesion, "xcontrol"));
    // The alias decides, not the name: "datos" already holds xsistema, so ximpresora is not opened
    // and the call just moves the selection back from xcontrol.
    ASSERT_TRUE(abrir(*p.sesion, "ximpresora", "", "datos"));  // otro nombre, mismo alias
    EXPECT_EQ(p.sesion->areas.seleccionado(), "datos");
    EXPECT_EQ(p.sesion->areas.actual().nombre(), p.app("xsistema.dbf"));
}

TEST(Abridor, NombreConCarpetaSeAbreTalCual) {
    SesionPrueba p;
    fs::create_directories(p.carpeta.ruta() / "otra");
    tablas::Tabla::crear(p.carpeta / "otra/xsistema.dbf", {{"c", 'C', 1}});
    // The path is given without an extension and the opened table ends in .dbf. The application
    // folder staying empty shows that a name with a folder skips the copy from the origin.
    ASSERT_TRUE(abrir(*p.sesion, p.carpeta / "otra/xsistema", "", "propia"));
    EXPECT_EQ(p.sesion->areas.actual().nombre(), p.carpeta / "otra/xsistema.dbf");
    EXPECT_FALSE(fs::exists(p.app("xsistema.dbf")));  // nada se copió
}

TEST(Abridor, EtiquetaPasaASerElOrdenDelAlias) {
    SesionPrueba p;
    {
        // The inner block drops this handle before abrir opens the same file.
        auto t = pruebas::tabla_indexada(
            p.carpeta / "art.dbf",
            {{"CODIGO", "codigo", "", false, false}, {"INVERSO", "codigo", "", false, true}});
        int c = t->indice_obligatorio("codigo");
        // Records 1 to 4 hold B, C, A, B; the repeated B shows how ties are ordered.
        t->agregar_varios({{{c, "B"}}, {{c, "C"}}, {{c, "A"}}, {{c, "B"}}});
    }
    auto& areas = p.sesion->areas;
    auto en_orden = [&] {
        std::vector<uint32_t> r;
        areas.recorrer("art", [&](const tablas::Registro& x) {
            r.push_back(x.numero());
            return true;
        });
        return r;
    };
    std::string tabla = p.carpeta / "art";
    ASSERT_TRUE(abrir(*p.sesion, tabla, "codigo", "art"));
    EXPECT_EQ(areas.orden("art"), "CODIGO");
    // Ascending gives A(3), B(1), B(4), C(2): equal keys follow the record number, so searching
    // for B lands on record 1.
    EXPECT_EQ(en_orden(), (std::vector<uint32_t>{3, 1, 4, 2}));
    EXPECT_EQ(areas.buscar("art", "B").registro, 1u);
    // Ya abierto, otra etiqueta cambia el orden; sin etiqueta, queda el que tenía.
    ASSERT_TRUE(abrir(*p.sesion, tabla, "inverso", "art"));
    ASSERT_TRUE(abrir(*p.sesion, tabla, "", "art"));
    EXPECT_EQ(areas.orden("art"), "INVERSO");
    // The exact reverse of the ascending walk, C(2), B(4), B(1), A(3), with the ties reversed too,
    // so the first B is now record 4.
    EXPECT_EQ(en_orden(), (std::vector<uint32_t>{2, 4, 1, 3}));
    EXPECT_EQ(areas.buscar("art", "B").registro, 4u);  // el primero en el orden descendente
    // Una etiqueta que la tabla no tiene se avisa y no cambia el orden.
    EXPECT_FALSE(abrir(*p.sesion, tabla, "NOHAY", "art"));
    EXPECT_EQ(p.interfaz.avisos.size(), 1u);
    EXPECT_EQ(areas.orden("art"), "INVERSO");
    areas.ordenar("art", "");
    EXPECT_EQ(en_orden(), (std::vector<uint32_t>{1, 2, 3, 4}));
    // With the order cleared the walk follows record numbers and there is no key to search by, so
    // buscar throws instead of returning "not found".
    EXPECT_THROW(areas.buscar("art", "B"), Error);
}

TEST(Abridor, SeleccionaYCierra) {
    SesionPrueba p;
    std::string ruta = p.carpeta / "vdctainv.dbf";
    tablas::Tabla::crear(ruta, {{"codart", 'C', 15}});
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    EXPECT_TRUE(f_selecciona(*p.sesion, ruta, "almacen"));
    EXPECT_EQ(p.sesion->areas.seleccionado(), "xsistema");  // la selección no cambia
    EXPECT_FALSE(p.sesion->areas.tabla("almacen").exclusiva());
    // Volver a seleccionar el alias cierra la tabla anterior antes de abrir la nueva.
    std::string otra = p.carpeta / "vdctacli.dbf";
    tablas::Tabla::crear(otra, {{"codcli", 'C', 10}});
    EXPECT_TRUE(f_selecciona(*p.sesion, otra, "almacen"));
    EXPECT_EQ(p.sesion->areas.tabla("almacen").nombre(), otra);
    // A missing file is an exception here, not a notice followed by false as in abrir.
    EXPECT_THROW(f_selecciona(*p.sesion, p.carpeta / "no-existe.dbf", "cliente"), Error);

    // The list is split on commas, blanks around an alias do not matter, and an alias that is not
    // open is skipped without turning the result false.
    EXPECT_TRUE(f_cerrar(*p.sesion, "almacen, no-abierto,xsistema"));
    EXPECT_FALSE(p.sesion->areas.abierta("almacen"));
    EXPECT_FALSE(p.sesion->areas.abierta("xsistema"));
    EXPECT_TRUE(f_cerrar(*p.sesion, "nada"));
}

}  // namespace
}  // namespace veldra::nucleo
