/*
 * Checks what inicio does with the tables it finds at start-up: it copies settings from xsistema
 * and company data from xcontrol into the session's g, trimming text and replacing empty or zero
 * values with defaults, and it empties fiscal. Each test leaves its tables closed before calling
 * inicio, then looks at g and at the files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/inicio.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;

// Deja en la carpeta de la aplicación un xsistema con los valores dados.
void preparar_xsistema(pruebas::SesionPrueba& p, const tablas::Asignaciones& a) {
    // Opening brings in the copy from the origin if the file is not there yet, so record 1 exists
    // for the update. A failed ASSERT returns from this helper only, not from the calling test.
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    p.sesion->areas.actual().actualizar(1, a);
    f_cerrar(*p.sesion, "xsistema");
}

TEST(Inicio, LeeAjustesYNormaliza) {
    pruebas::SesionPrueba p;
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    auto& t = p.sesion->areas.actual();
    // Zero in estaciones and colaimpre must end up as 1 in the file, while the 2 in tipo is kept.
    // The blanks around archifis are trimmed in g, and the empty filtro becomes "verdad".
    tablas::Asignaciones a{{t.indice_obligatorio("estaciones"), 0},
                           {t.indice_obligatorio("tipo"), 2},
                           {t.indice_obligatorio("colaimpre"), 0},
                           {t.indice_obligatorio("archifis"), "  /datos/vdcom.veldra  "},
                           {t.indice_obligatorio("filtro"), ""}};
    // The field positions in a are plain integers, so they outlive the table; t must not be used
    // after this close.
    f_cerrar(*p.sesion, "xsistema");
    preparar_xsistema(p, a);
    inicio(*p.sesion);
    EXPECT_EQ(p.sesion->g.c_archifis, "/datos/vdcom.veldra");
    EXPECT_EQ(p.sesion->g.c_filtro, "verdad");
    EXPECT_EQ(p.sesion->g.c_img_compa, "jpg,png");
    EXPECT_EQ(p.sesion->g.cc_cemento, (Color{95, 95, 95}));
    // inicio closes what it opens, which is why the file can be reopened here to look at the
    // stored values.
    EXPECT_TRUE(p.sesion->areas.alias().empty());
    auto x = tablas::Tabla::abrir(p.app("xsistema.dbf"));
    auto r = x->leer(1);
    EXPECT_EQ(r.valor(x->indice("estaciones")).numero(), 1);
    EXPECT_EQ(r.valor(x->indice("tipo")).numero(), 2);
    EXPECT_EQ(r.valor(x->indice("colaimpre")).numero(), 1);
}

TEST(Inicio, FiltroRecortadoYEmpresa) {
    pruebas::SesionPrueba p;
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    int i = p.sesion->areas.actual().indice_obligatorio("filtro");
    f_cerrar(*p.sesion, "xsistema");
    preparar_xsistema(p, {{i, "  vendedor = '01'  "}});
    ASSERT_TRUE(abrir(*p.sesion, "xcontrol"));
    // Fields are addressed by position here: 0 ends up in zempresa and mi_empresa, 1 in zrif.
    p.sesion->areas.actual().actualizar(1, {{0, "  Distribuidora Ñandú  "}, {1, "J-123 "}});
    f_cerrar(*p.sesion, "xcontrol");
    inicio(*p.sesion);
    EXPECT_EQ(p.sesion->g.c_filtro, "vendedor = '01'");
    EXPECT_EQ(p.sesion->g.zempresa, "Distribuidora Ñandú");
    EXPECT_EQ(p.sesion->g.mi_empresa, "Distribuidora Ñandú");
    EXPECT_EQ(p.sesion->g.zrif, "J-123");
}

TEST(Inicio, FiscalSeRehaceVacia) {
    pruebas::SesionPrueba p;
    {
        // The block closes the old table so that inicio can replace it; afterwards it has no
        // records but keeps its 200-wide field.
        auto f = tablas::Tabla::crear(p.app("fiscal.dbf"), {{"linea", 'C', 200}});
        f->agregar({{0, "de una ejecución anterior"}});
    }
    inicio(*p.sesion);
    auto f = tablas::Tabla::abrir(p.app("fiscal.dbf"));
    EXPECT_EQ(f->total_registros(), 0u);
    EXPECT_EQ(f->campos()[0].ancho, 200);
}

TEST(Inicio, SinOrigenAvisaYSigue) {
    pruebas::SesionPrueba p;
    // Without the origin copies and with an empty application folder there is nothing to open;
    // inicio must still return normally.
    fs::remove_all(p.carpeta.ruta() / "instalado/origen");
    inicio(*p.sesion);
    EXPECT_FALSE(p.interfaz.avisos.empty());
    EXPECT_EQ(p.sesion->g.c_archifis, "");
    EXPECT_EQ(p.sesion->g.c_filtro, "");  // los ajustes conservan su valor de partida
}

}  // namespace
}  // namespace veldra::nucleo
