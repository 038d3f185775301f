/*
 * Pins down the calculation rules behind form controls without opening any window: where border
 * pieces go, when a window has to shrink, how a grid's tagged text becomes columns, how a cell
 * value is written and which contact lines are listed. Every test builds its own input in memory
 * and compares what comes back, so no state passes between them and their order does not matter.
 * The grid test is the one that chains two calls: leer_parametros_grilla cuts the tagged text into
 * comma lists, and columnas_grilla then pairs those lists by position.
 */
#include <gtest/gtest.h>

#include "nucleo/controles/formas_reglas.h"

namespace veldra::nucleo {
namespace {

TEST(FormasReglas, PiezasDelBorde) {
    // Contenedor de 400 × 300 con esquinas de 20 × 16.
    PiezasBorde p = piezas_borde(400, 300, 20, 16);
    // The far margins carry one extra pixel: 400 - 20 + 1 = 381 and 300 - 16 + 1 = 285. Every
    // right or bottom piece below starts at one of these two values.
    EXPECT_EQ(p.margen_derecho, 381);
    EXPECT_EQ(p.margen_inferior, 285);
    EXPECT_EQ(p.tope_sup, (Rectangulo{0, 0, 400, 16}));
    EXPECT_EQ(p.tope_inf, (Rectangulo{0, 285, 400, 16}));
    EXPECT_EQ(p.tope_izq, (Rectangulo{0, 0, 20, 300}));
    EXPECT_EQ(p.tope_der, (Rectangulo{381, 0, 20, 300}));
    EXPECT_EQ(p.esq_sup_der, (Rectangulo{381, 0, 20, 16}));
    EXPECT_EQ(p.esq_inf_izq, (Rectangulo{0, 285, 20, 16}));
    EXPECT_EQ(p.esq_inf_der, (Rectangulo{381, 285, 20, 16}));
}

TEST(FormasReglas, AjustarSoloLaVentanaQueNoCabe) {
    struct Caso {
        int ancho, alto;
        AjusteVentana esperado;
    };
    // One side over the limit is enough to change both: 500 × 601 becomes 780 × 580, the 800 × 600
    // screen less 20 on each side, so the width grows although it already fitted.
    const Caso casos[] = {
        {800, 600, {false, 800, 600}},  // justo del tamaño de la pantalla: cabe
        {500, 300, {false, 500, 300}}, {801, 300, {true, 780, 580}},
        {500, 601, {true, 780, 580}},  {1200, 900, {true, 780, 580}},
    };
    for (const auto& c : casos) {
        AjusteVentana a = ajuste_ventana(c.ancho, c.alto, 800, 600);
        EXPECT_EQ(a.cambia, c.esperado.cambia) << c.ancho << "x" << c.alto;
        EXPECT_EQ(a.ancho, c.esperado.ancho);
        EXPECT_EQ(a.alto, c.esperado.alto);
    }
}

TEST(FormasReglas, ParametrosDeLaGrillaDesdeSuArchivo) {
    // The lists differ in length on purpose: three columns, two titles, a width that is not a
    // number and a mask list with an empty piece.
    ParametrosGrilla p = leer_parametros_grilla(
        "<ORIGEN clientes>\r\n<COLUMNAS codcli,nomcli,saldo>\r\n<TITULOS Código,Nombre>\r\n"
        "<ANCHOS 80, 200,x>\r\n<MASCARAS !!!!!,,999,999.99>\r\n");
    EXPECT_EQ(p.origen, "clientes");
    EXPECT_EQ(p.columnas, "codcli,nomcli,saldo");
    auto c = columnas_grilla(p);
    // The column list alone sets how many columns there are; shorter lists leave gaps and longer
    // ones lose their surplus.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].fuente, "clientes.codcli");
    EXPECT_EQ(c[2].campo, "saldo");
    EXPECT_EQ(c[0].titulo, "Código");
    EXPECT_EQ(c[2].titulo, "") << "menos títulos que columnas";
    EXPECT_EQ(c[0].ancho, 80);
    EXPECT_EQ(c[1].ancho, 200) << "el blanco inicial no impide leer el número";
    EXPECT_EQ(c[2].ancho, ancho_columna_diseno) << "un ancho que no es número";
    EXPECT_EQ(c[0].mascara, "!!!!!");
    EXPECT_EQ(c[1].mascara, "");
    // The mask text splits into "!!!!!", "", "999" and "999.99"; the fourth piece has no column to
    // go to.
    EXPECT_EQ(c[2].mascara, "999") << "las máscaras se cortan en cada coma";

    // Un elemento que falta queda vacío, no con su valor de diseño.
    ParametrosGrilla sin_origen = leer_parametros_grilla("<COLUMNAS a>");
    EXPECT_EQ(sin_origen.origen, "");
    EXPECT_EQ(sin_origen.mascaras, "");
    // The source is always origin, dot, field, so an empty origin still leaves the dot.
    EXPECT_EQ(columnas_grilla(sin_origen)[0].fuente, ".a");
    // An empty column list gives no columns at all, not one column with an empty name.
    EXPECT_TRUE(columnas_grilla(leer_parametros_grilla("")).empty());
    // Los valores de diseño.
    auto diseno = columnas_grilla(ParametrosGrilla{});
    ASSERT_EQ(diseno.size(), 2u);
    EXPECT_EQ(diseno[1].fuente, "archivo1.campo2");
    EXPECT_EQ(diseno[1].mascara, "999");
}

TEST(FormasReglas, TextoDeCeldaConMascara) {
    using tablas::Fecha;
    using tablas::Valor;
    struct Caso {
        Valor v;
        const char* mascara;
        int decimales;
        const char* esperado;
    };
    // A number too wide for its mask becomes asterisks, one per mask character: 999.996 rounds to
    // 1000.00, seven characters against the six of "999.99". Rounding also comes before the sign,
    // so -0.001 shows as "0.00".
    const Caso casos[] = {
        {Valor("ab"), "!!", 0, "AB"},
        {Valor("ñandú  "), "!!", 0, "ÑA"},
        {Valor("abc   "), "", 0, "abc"},
        {Valor("abc"), "X!X", 0, "aBc"},
        {Valor(1234567.891), "999,999,999.99", 0, "1,234,567.89"},
        {Valor(-1234.5), "999,999.99", 0, "-1,234.50"},
        {Valor(-0.001), "999.99", 0, "0.00"},
        {Valor(12), "999", 0, "12"},
        {Valor(1234), "999", 0, "***"},
        {Valor(999.996), "999.99", 0, "******"},  // al redondear ya no cabe
        {Valor(3.14159), "", 2, "3.14"},
        {Valor(3.25), "!!", 0, "3"},  // una máscara de texto no sirve a un número
        {Valor::en_blanco(Valor(0)), "999", 0, ""},
        {Valor(Fecha{2024, 2, 5}), "", 0, "05/02/2024"},
        {Valor(Fecha{}), "", 0, ""},
        {Valor(tablas::FechaHora{Fecha{2024, 2, 5}, (15 * 3600 + 4 * 60 + 7) * 1000}), "", 0,
         "05/02/2024 03:04:07 PM"},
        {Valor(true), "", 0, ""},
        {Valor(), "", 0, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto_celda(c.v, c.mascara, c.decimales), c.esperado) << c.esperado;
}

TEST(FormasReglas, LineasDeContacto) {
    AjustesInstalacion a;
    a.valores = {{"telefonos", "0212-555-0100"},
                 {"horario", "8:00 a 17:00"},
                 {"telegram", "@soporte"},
                 {"web", "www.ejemplo.com"}};
    // The first and last lines are fixed texts that come from no setting.
    EXPECT_EQ(lineas_contacto(a),
              (std::vector<std::string>{"Contacto por los teléfonos:", "0212-555-0100",
                                        "Horario de atención: 8:00 a 17:00", "Telegram: @soporte",
                                        "Recuerde visitar: www.ejemplo.com",
                                        "Verifique las actualizaciones de sus sistemas"}));
}

}  // namespace
}  // namespace veldra::nucleo
