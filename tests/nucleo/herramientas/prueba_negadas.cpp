// Los permisos de los módulos en `negadas`, y lo que decide el menú de cambio al cerrarse.

#include <gtest/gtest.h>

#include <filesystem>

#include "nucleo/herramientas/negadas.h"
#include "nucleo/herramientas/negadas_modulos.h"
#include "nucleo/sesion/abridor.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

// One record of the table. sinacceso closes the whole window, while the other four flags each
// withdraw one permission and leave the window open.
struct Negada {
    const char* usuario;
    const char* ventana;
    bool sinacceso, nocrear, noeditar, noborrar, noreportes;
};

// Una instalación cuya tabla negadas lleva estos registros.
struct ConNegadas : pruebas::SesionPrueba {
    explicit ConNegadas(std::initializer_list<Negada> filas) {
        // Opening comes first because actual() is then the area that was just opened.
        abrir(*sesion, "negadas");
        auto& t = sesion->areas.actual();
        for (const auto& f : filas)
            t.agregar({{t.indice("usuario"), std::string(f.usuario)},
                       {t.indice("ventana"), std::string(f.ventana)},
                       {t.indice("sinacceso"), f.sinacceso},
                       {t.indice("nocrear"), f.nocrear},
                       {t.indice("noeditar"), f.noeditar},
                       {t.indice("noborrar"), f.noborrar},
                       {t.indice("noreportes"), f.noreportes}});
        // The areas are closed again so that f_negada has to open the table by itself, as the
        // check at the end of each case expects it closed.
        sesion->areas.cerrar_todas();
    }
};

TEST(Negadas, ElRegistroDelUsuarioYLaVentanaDecide) {
    ConNegadas e({
        {"ANA", "menu_ventas", true, false, false, false, false},
        {"ANA", "menu_compras", false, true, false, true, false},
        {"LUIS", "menu_bancos", false, false, true, false, true},
        // Más allá de 30 caracteres no se compara: el nombre largo cuenta como el cortado.
        {"ANA", "menu_almacen_con_un_nombre_muy_largo_de_mas", true, false, false, false, false},
    });
    struct Caso {
        const char* usuario;
        const char* ventana;
        bool negada;
        bool nocrear, noeditar, noborrar, noreportes;
    };
    // Each row is looked up by user and window together: LUIS has no record for menu_ventas, so
    // ANA's denial does not reach him. The window name stored with more than 30 characters is
    // found by its first 30, but menu_vent does not find menu_ventas.
    const Caso casos[] = {
        {"ANA", "menu_ventas", true, true, true, true, true},  // sin tocar los permisos
        {"ANA", "menu_compras", false, true, false, true, false},
        {"LUIS", "menu_bancos", false, false, true, false, true},
        {"ANA", "menu_bancos", false, false, false, false, false},  // sin registro: todo se puede
        {"LUIS", "menu_ventas", false, false, false, false, false},
        {"ana", "menu_ventas", false, false, false, false, false},  // se compara tal cual
        {"ANA", "MENU_VENTAS", false, false, false, false, false},
        {"ANA", "menu_almacen_con_un_nombre_muy", true, true, true, true, true},
        {"ANA", "menu_vent", false, false, false, false, false},  // no basta el principio
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.ventana);
        auto& g = e.sesion->g;
        g.c_usuario = c.usuario;
        // The four flags start as true so that both outcomes show. With access denied they stay
        // true, since f_negada leaves them alone; with no record they must come back false; and
        // for ANA in menu_compras only nocrear and noborrar stay true.
        g.c__nocrear = g.c__noeditar = g.c__noborrar = g.c__noreportes = true;
        EXPECT_EQ(f_negada(*e.sesion, c.ventana), c.negada);
        EXPECT_EQ(g.c__nocrear, c.nocrear);
        EXPECT_EQ(g.c__noeditar, c.noeditar);
        EXPECT_EQ(g.c__noborrar, c.noborrar);
        EXPECT_EQ(g.c__noreportes, c.noreportes);
        EXPECT_FALSE(e.sesion->areas.abierta("negadas"));  // queda cerrada
    }
}

TEST(Negadas, UnaInstalacionNuevaLaCreaVaciaDesdeSuOrigen) {
    pruebas::SesionPrueba e;
    e.sesion->g.c_usuario = "ANA";
    e.sesion->g.c__noborrar = true;
    // With no records nothing is denied, and the flag that was true is cleared, just as for a user
    // without a record.
    EXPECT_FALSE(f_negada(*e.sesion, "menu_ventas"));
    EXPECT_FALSE(e.sesion->g.c__noborrar);
    EXPECT_TRUE(std::filesystem::exists(e.app("negadas.dbf")));
}

TEST(Negadas, SinLaTablaSeNiega) {
    pruebas::SesionPrueba e;
    // Without the origin folder the table cannot be created, which is what sets this case apart
    // from a new installation.
    std::filesystem::remove_all(e.carpeta / "instalado/origen");
    e.sesion->g.c_usuario = "ANA";
    e.sesion->g.c__noborrar = true;
    // Failing to open the table counts as denied, the opposite of finding it empty. The permission
    // flags keep their earlier value, so noborrar is still true afterwards.
    EXPECT_TRUE(f_negada(*e.sesion, "menu_ventas"));
    EXPECT_TRUE(e.sesion->g.c__noborrar);
    EXPECT_FALSE(e.interfaz.avisos.empty());  // el abridor avisó
}

TEST(MenuCambio, LoQueHaceAlCerrarse) {
    using A = AlCerrarCambio;
    struct Caso {
        const char* xmodulo;
        const char* c_ventanas;
        bool existe;
        A esperado;
    };
    // An empty xmodulo decides first and returns to the origin, whatever the other two values are.
    // Otherwise the window is brought forward only if its name is in the list, ignoring case, and
    // the window still exists; when either fails, the module is opened.
    const Caso casos[] = {
        {"", "GENERA_XLS,MENU_VENTAS", true, A::volver_al_origen},
        {"menu_ventas", "GENERA_XLS,MENU_VENTAS", true, A::traer_ventana},
        {"menu_ventas", "GENERA_XLS,MENU_VENTAS", false, A::abrir_modulo},  // ya no existe
        {"menu_ventas", "GENERA_XLS", true, A::abrir_modulo},
        // Contención sobre todo el texto: un nombre dentro de otro más largo cuenta.
        {"menu_ventas", "MENU_VENTAS_VIEJO", true, A::traer_ventana},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.xmodulo) + " en " + c.c_ventanas);
        EXPECT_EQ(al_cerrar_cambio(c.xmodulo, c.c_ventanas, c.existe), c.esperado);
    }
}

}  // namespace
}  // namespace veldra::nucleo
