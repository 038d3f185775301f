// El reloj digital: la forma de 12 horas, la marca am/pm, el cuarto de hora de la fecha,
// la fecha en palabras y qué dibujos de dígito se vuelven a cargar.

#include <gtest/gtest.h>

#include "nucleo/controles/reloj.h"

using namespace veldra::nucleo;

namespace {
// Seconds since midnight, as a double so that the tests can add fractions of a second; hora(10,
// 30, 0) is 37800.
constexpr double hora(int h, int m, int s) {
    return h * 3600 + m * 60 + s;
}

// Las posiciones que cambiaron, en el orden en que se cargan.
std::string posiciones(const Reloj::Lectura& l) {
    // Positions run from 1 to 6, so each fits in one character, and a single string comparison
    // checks both which digits changed and the order in which they are loaded.
    std::string r;
    for (const auto& c : l.cambios)
        r += static_cast<char>('0' + c.posicion);
    return r;
}
}  // namespace

TEST(Reloj, FormaDeDoceHoras) {
    struct Caso {
        int h, m, s;
        const char* esperado;
    };
    // Six digits with no separators, a blank and the mark. Midnight and noon both turn into 12,
    // and only the mark tells them apart.
    for (const Caso& c :
         {Caso{0, 0, 0, "120000 am"}, Caso{12, 0, 0, "120000 pm"}, Caso{14, 44, 37, "024437 pm"},
          Caso{1, 2, 3, "010203 am"}, Caso{11, 59, 59, "115959 am"}, Caso{23, 59, 59, "115959 pm"}})
        EXPECT_EQ(horario_12(c.h, c.m, c.s), c.esperado) << c.h << ":" << c.m << ":" << c.s;
}

TEST(Reloj, MarcaPorLosSegundosDesdeLaMedianoche) {
    EXPECT_EQ(marca_ampm(0), " am ");
    // The comparison is strict: 43200 seconds is still am and 43200.5 is pm. horario_12 works from
    // the whole hour instead, and gives pm from 12:00:00.
    EXPECT_EQ(marca_ampm(hora(12, 0, 0)), " am ") << "justo al mediodía aún no han pasado";
    EXPECT_EQ(marca_ampm(hora(12, 0, 0) + 0.5), " pm ");
    EXPECT_EQ(marca_ampm(hora(23, 59, 59) + 0.9), " pm ");
}

TEST(Reloj, LaFechaSeEscribeCadaCuartoDeHora) {
    // The fraction is dropped, so the whole first second of a quarter counts: 10:45:00.5 is in.
    for (double s : {0.0, 0.7, hora(0, 15, 0), hora(10, 45, 0) + 0.5, hora(23, 45, 0)})
        EXPECT_TRUE(toca_fecha(s)) << s;
    // 0:14:59.9 shows that seconds are truncated, since rounding them would reach 0:15:00 and
    // write the date early.
    for (double s : {hora(0, 14, 59) + 0.9, hora(0, 15, 1), hora(10, 30, 30), hora(23, 59, 59)})
        EXPECT_FALSE(toca_fecha(s)) << s;
}

TEST(Reloj, FechaEnPalabras) {
    struct Caso {
        int a, m, d;
        const char* esperado;
    };
    // The weekday is worked out from the date, names go without accents and the day takes no
    // leading zero.
    for (const Caso& c : {Caso{2026, 12, 22, "martes, 22 de diciembre de 2026"},
                          Caso{2026, 12, 23, "miercoles, 23 de diciembre de 2026"},
                          Caso{2024, 2, 29, "jueves, 29 de febrero de 2024"},
                          Caso{2023, 1, 1, "domingo, 1 de enero de 2023"},
                          Caso{2026, 8, 1, "sabado, 1 de agosto de 2026"},
                          Caso{2026, 5, 4, "lunes, 4 de mayo de 2026"},
                          Caso{2026, 6, 5, "viernes, 5 de junio de 2026"},
                          Caso{2026, 9, 9, "miercoles, 9 de septiembre de 2026"}})
        EXPECT_EQ(fecha_en_palabras(c.a, c.m, c.d), c.esperado);
}

TEST(Reloj, SoloSeCarganLosDigitosQueCambian) {
    Reloj r;
    // The initial X matches no digit, which is what makes the first update load all six.
    EXPECT_EQ(r.digitos(), "XXXXXX");
    // The last argument forces the date out, as 10:29:58 is not on a quarter of an hour.
    auto l = r.actualizar(2026, 12, 22, hora(10, 29, 58) + 0.3, true);
    EXPECT_EQ(posiciones(l), "654321") << "la primera vuelta carga los seis";
    EXPECT_EQ(l.horario, "102958 am");
    EXPECT_TRUE(l.escribir_fecha);
    EXPECT_EQ(l.fecha, "martes, 22 de diciembre de 2026");

    // Still the same second: no digit changes, and without the force flag the date text stays
    // empty.
    l = r.actualizar(2026, 12, 22, hora(10, 29, 58) + 0.8, false);
    EXPECT_EQ(posiciones(l), "");
    EXPECT_FALSE(l.escribir_fecha);
    EXPECT_EQ(l.fecha, "");

    l = r.actualizar(2026, 12, 22, hora(10, 29, 59) + 0.3, false);
    ASSERT_EQ(posiciones(l), "6");
    EXPECT_EQ(l.cambios[0].digito, '9');

    l = r.actualizar(2026, 12, 22, hora(10, 30, 0) + 0.3, false);
    // From 102959 to 103000 the last four digits change, and they are loaded from the seconds
    // backwards. The date is written without forcing because 10:30:00 is a quarter.
    EXPECT_EQ(posiciones(l), "6543");
    EXPECT_EQ(r.digitos(), "103000");
    EXPECT_TRUE(l.escribir_fecha);
}

TEST(Reloj, LaMedianocheCorrigeLaFechaYMuestraDoce) {
    Reloj r;
    auto l = r.actualizar(2026, 12, 22, hora(23, 59, 59) + 0.5, true);
    EXPECT_EQ(l.ampm, " pm ");
    // Midnight is itself a quarter of an hour, so the new date is written with the flag off. The
    // digits go from 115959 to 120000, and only the first one stays.
    l = r.actualizar(2026, 12, 23, 0.2, false);
    EXPECT_EQ(r.digitos(), "120000");
    EXPECT_EQ(posiciones(l), "65432") << "la decena de hora sigue en 1";
    EXPECT_EQ(l.ampm, " am ");
    EXPECT_TRUE(l.escribir_fecha);
    EXPECT_EQ(l.fecha, "miercoles, 23 de diciembre de 2026");
}
