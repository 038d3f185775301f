// El modelo del calendario: dónde cae el día 1, cuántos días tiene el mes, los números de
// semana de las seis filas y el paso por meses, años y décadas.

#include <gtest/gtest.h>

#include "nucleo/herramientas/calendario.h"

namespace veldra::nucleo {
namespace {

// Expected layout of one month. columna runs from 1 for Monday to 7 for Sunday, so September 2025
// has 1 and March 2026 has 7. semanas has one number per row of the grid, also for a row that
// holds no day of the month.
struct CasoMes {
    const char* que;
    int mes, anio;
    int columna;  // del día 1
    int dias;
    std::array<int, filas_calendario> semanas;
};

// Los números de semana esperados salen de datetime.isocalendar() de Python.
const CasoMes casos_mes[] = {
    {"empieza en lunes; cinco filas: la sexta es la quinta + 1",
     9,
     2025,
     1,
     30,
     {36, 37, 38, 39, 40, 41}},
    {"empieza en domingo con 31 días: seis filas", 3, 2026, 7, 31, {9, 10, 11, 12, 13, 14}},
    {"febrero bisiesto", 2, 2024, 4, 29, {5, 6, 7, 8, 9, 10}},
    {"febrero no bisiesto", 2, 2023, 3, 28, {5, 6, 7, 8, 9, 10}},
    {"febrero de 1900 (divisible entre 100, no bisiesto)", 2, 1900, 4, 28, {5, 6, 7, 8, 9, 10}},
    {"febrero de 2000 (divisible entre 400, bisiesto)", 2, 2000, 2, 29, {5, 6, 7, 8, 9, 10}},
    {"el 1 de enero en la semana 53 del año anterior", 1, 2021, 5, 31, {53, 1, 2, 3, 4, 5}},
    {"el 1 de enero en la semana 52 del año anterior", 1, 2022, 6, 31, {52, 1, 2, 3, 4, 5}},
    {"diciembre que acaba en la semana 53", 12, 2026, 2, 31, {49, 50, 51, 52, 53, 54}},
};

TEST(Calendario, CasillasYSemanasDeCadaMes) {
    for (const auto& c : casos_mes) {
        SCOPED_TRACE(c.que);
        const MesCalendario m = muestra_mes(c.mes, c.anio);
        EXPECT_EQ(m.columna_primero, c.columna);
        // The sixth row is numbered even when it is empty, as the fifth plus one and with no wrap.
        // December 2026 starts on a Tuesday and fills squares 2 to 32, which is five rows, so the
        // sixth reads 54 after week 53.
        EXPECT_EQ(m.semanas, c.semanas);
        // Los días del mes, seguidos desde la columna del 1; el resto, vacías.
        for (int n = 0; n < casillas_calendario; ++n) {
            // n counts from 0 and columna from 1. For March 2026, with columna 7, n = 6 gives day
            // 1, n = 36 gives day 31 and n = 37 gives 32, which falls outside the month and
            // expects an empty square.
            const int dia = n - (c.columna - 1) + 1;
            const tablas::Fecha esperada =
                dia >= 1 && dia <= c.dias ? tablas::Fecha{c.anio, c.mes, dia} : tablas::Fecha{};
            // ASSERT stops at the first wrong square, because one shifted column would make nearly
            // the whole grid fail with the same cause.
            ASSERT_EQ(m.casillas[size_t(n)], esperada) << "casilla " << n + 1;
        }
    }
}

TEST(Calendario, ElMesMasLargoLlegaALaCasilla37) {
    // 31 días desde el domingo: el 30 y el 31 en la sexta fila, de la 38 en adelante vacías.
    const MesCalendario m = muestra_mes(3, 2026);
    // Indexes start at 0, so 35 = 5 * 7 is the first square of the sixth row, a Monday.
    EXPECT_EQ(m.casillas[35], (tablas::Fecha{2026, 3, 30}));
    EXPECT_EQ(m.casillas[36], (tablas::Fecha{2026, 3, 31}));
    for (int n = 37; n < casillas_calendario; ++n)
        EXPECT_TRUE(m.casillas[size_t(n)].vacia());
    // Index 6 closes the first row with Sunday the 1st; index 7 opens the second with Monday the
    // 2nd.
    EXPECT_TRUE(es_domingo(m.casillas[6]));
    EXPECT_FALSE(es_domingo(m.casillas[7]));
}

TEST(Calendario, Navegacion) {
    using Paso = void (Calendario::*)();
    struct Caso {
        const char* que;
        tablas::Fecha hoy;
        // Steps applied in this order to a single calendar that starts at hoy.
        std::vector<Paso> pasos;
        int mes, anio;
    };
    // The rows at the limits expect a step that would leave years 1 to 9999 to keep month and
    // year. From 9995, five single-year steps reach 9999 even if the decade jump does not move, so
    // that row fixes the end point, not where the jump lands.
    const Caso casos[] = {
        {"de diciembre a enero del siguiente",
         {2026, 12, 24},
         {&Calendario::mes_siguiente},
         1,
         2027},
        {"de enero a diciembre del anterior", {2027, 1, 5}, {&Calendario::mes_anterior}, 12, 2026},
        {"un año atrás y otro adelante, el mes igual",
         {2024, 2, 29},
         {&Calendario::anio_anterior, &Calendario::anio_anterior, &Calendario::anio_siguiente},
         2,
         2023},
        {"diez años", {2026, 6, 1}, {&Calendario::decada_siguiente}, 6, 2036},
        {"diez años atrás", {2026, 6, 1}, {&Calendario::decada_anterior}, 6, 2016},
        {"vuelta al mes de hoy",
         {2026, 6, 1},
         {&Calendario::decada_anterior, &Calendario::mes_siguiente, &Calendario::volver_a_hoy},
         6,
         2026},
        {"no baja del año 1",
         {1, 1, 15},
         {&Calendario::mes_anterior, &Calendario::anio_anterior},
         1,
         1},
        {"no pasa del 9999",
         {9995, 12, 1},
         {&Calendario::decada_siguiente, &Calendario::anio_siguiente, &Calendario::anio_siguiente,
          &Calendario::anio_siguiente, &Calendario::anio_siguiente, &Calendario::anio_siguiente},
         12,
         9999},
        {"de diciembre de 9999 no pasa a enero",
         {9999, 12, 1},
         {&Calendario::mes_siguiente},
         12,
         9999},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Calendario cal(c.hoy);
        for (Paso p : c.pasos)
            (cal.*p)();
        EXPECT_EQ(cal.mes(), c.mes);
        EXPECT_EQ(cal.anio(), c.anio);
        // Lo mostrado es siempre el mes en que está.
        EXPECT_EQ(cal.mostrado().mes, c.mes);
        EXPECT_EQ(cal.mostrado().anio, c.anio);
        // columna_primero counts from 1, hence the subtraction. This ties the grid to the header:
        // after the steps, the square of the first day must carry the new month and year.
        EXPECT_EQ(cal.mostrado().casillas[size_t(cal.mostrado().columna_primero - 1)],
                  (tablas::Fecha{c.anio, c.mes, 1}));
    }
}

TEST(Calendario, FechasConPuntoTrasAbrirlo) {
    Entorno e;
    EXPECT_EQ(texto_fecha(e, {2026, 3, 7}), "07/03/2026");
    fechas_con_punto(e);
    EXPECT_EQ(texto_fecha(e, {2026, 3, 7}), "07.03.2026");
    // The year is padded to four digits, so 987 is written 0987; an empty date gives an empty text
    // instead of zeros.
    EXPECT_EQ(texto_fecha(e, {987, 12, 31}), "31.12.0987");
    EXPECT_EQ(texto_fecha(e, {}), "");
}

}  // namespace
}  // namespace veldra::nucleo
