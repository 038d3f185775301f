// La regla que decide si un formato muestra una fecha, con códigos como los escriben Excel y
// LibreOffice, y las series y textos ISO en los bordes: el día 0, el 29 de febrero de 1900
// que no existió, el redondeo al segundo que pasa al día siguiente y el año 10000.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hoja/modelo_fecha.h"

namespace veldra::hoja {
namespace {

TEST(Fechas, UnFormatoEsDeFechaSiLeQuedaUnaLetraDeFecha) {
    struct Caso {
        const char* codigo;
        bool fecha;
    };
    const Caso casos[] = {
        {"DD/MM/YYYY", true},                   // LibreOffice, siempre con id propio
        {"[$-0C0A]dddd, d\" de \"mmmm", true},  // con su configuración regional
        {"h:mm AM/PM", true},
        {"mmm-yy", true},
        {"[h]:mm:ss", true},  // tiempo transcurrido
        {"[mm]:ss", true},
        {"yyyy-mm-dd;@", true},
        {"General", false},
        {"@", false},
        {"0.00E+00", false},
        {"[$€-C0A] #,##0.00", false},                      // moneda
        {"#,##0.00 \"m²/día\"", false},                    // letras de fecha entre comillas
        {"0.0\\h", false},                                 // y tras la barra invertida
        {"_(* #,##0_);_(* (#,##0);_(* \"-\"??_)", false},  // _ y * toman el siguiente
        {"[Red]0.00;[Blue]-0.00", false},
        {"0;\"días\" 0", false},  // solo cuenta la primera sección
        {";;;", false},
        {"\"sin cerrar", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(es_formato_fecha(c.codigo), c.fecha) << c.codigo;
}

TEST(Fechas, LasSeriesEnLosBordesDeCadaSistema) {
    struct Caso {
        double serie;
        SistemaFechas sistema;
        const char* iso;  // nullptr: no es fecha
    };
    const double infinito = std::numeric_limits<double>::infinity();
    const Caso casos[] = {
        {0, SistemaFechas::s1900, "1899-12-31"},  // el «día 0»
        {1, SistemaFechas::s1900, "1900-01-01"},
        {59, SistemaFechas::s1900, "1900-02-28"},
        {60, SistemaFechas::s1900, "1900-02-29"},
        {61, SistemaFechas::s1900, "1900-03-01"},
        {59.999999999, SistemaFechas::s1900, "1900-02-29"},  // el redondeo cambia de día
        {45352.75, SistemaFechas::s1900, "2024-03-01T18:00:00"},
        {2958465.5, SistemaFechas::s1900, "9999-12-31T12:00:00"},
        {2958465.999999999, SistemaFechas::s1900, nullptr},  // redondea al año 10000
        {-1, SistemaFechas::s1900, nullptr},
        {infinito, SistemaFechas::s1900, nullptr},
        {std::nan(""), SistemaFechas::s1900, nullptr},
        {0, SistemaFechas::s1904, "1904-01-01"},
        {60, SistemaFechas::s1904, "1904-03-01"},
        {43890, SistemaFechas::s1904, "2024-03-01"},
    };
    for (const auto& c : casos) {
        auto f = fecha_de_serie(c.serie, c.sistema);
        if (!c.iso) {
            EXPECT_FALSE(f) << c.serie;
            continue;
        }
        ASSERT_TRUE(f) << c.serie;
        EXPECT_EQ(f->iso(), c.iso) << c.serie;
    }
}

TEST(Fechas, LasFechasIsoDeLasCeldasTd) {
    struct Caso {
        const char* texto;
        const char* iso;
    };
    const Caso casos[] = {
        {"2024-03-01", "2024-03-01"},
        {"2024-03-01T10:30", "2024-03-01T10:30:00"},
        {"2024-03-01T10:30:15.600Z", "2024-03-01T10:30:16"},
        {"2024-12-31T23:59:59.7+02:00", "2025-01-01"},
        {"10:30:00", "1899-12-31T10:30:00"},
        {"2023-02-29", nullptr},
        {"2024-3-1", nullptr},
        {"2024-03-01T25:00", nullptr},
        {"ayer", nullptr},
    };
    for (const auto& c : casos) {
        auto f = fecha_iso(c.texto);
        if (!c.iso) {
            EXPECT_FALSE(f) << c.texto;
            continue;
        }
        ASSERT_TRUE(f) << c.texto;
        EXPECT_EQ(f->iso(), c.iso) << c.texto;
    }
}

}  // namespace
}  // namespace veldra::hoja
