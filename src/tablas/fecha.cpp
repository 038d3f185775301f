/*
 * Checks, converts and prints calendar dates and times of day. Text input passes through valida():
 * de_aaaammdd() returns a Fecha only if it is a real date. The Julian day conversions do no such
 * check, and both iso() methods test only for the empty date.
 */
#include "fecha.h"

#include <cstdio>
#include <ctime>

namespace veldra::tablas {

namespace {
bool bisiesto(int a) {
    return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
}
int dias_del_mes(int a, int m) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && bisiesto(a) ? 29 : dias[m - 1];
}
}  // namespace

bool Fecha::valida() const {
    // The month range must be tested before dias_del_mes(), which indexes its table with m - 1.
    return anio >= 1 && anio <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 &&
           dia <= dias_del_mes(anio, mes);
}

// Conversión de Fliegel y Van Flandern, en aritmética entera.
int64_t Fecha::dia_juliano() const {
    // a is 1 for January and February, which then count as months 10 and 11 of a year starting in
    // March, so the leap day falls last. For 1 January of year 1: y = 4800, m = 10, giving 1 + 306
    // + 1752000 + 1200 - 48 + 12 - 32045 = 1721426.
    int64_t a = (14 - mes) / 12;
    int64_t y = anio + 4800 - a;
    int64_t m = mes + 12 * a - 3;
    return dia + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

Fecha Fecha::de_dia_juliano(int64_t jdn) {
    int64_t a = jdn + 32044;
    int64_t b = (4 * a + 3) / 146097;
    int64_t c = a - 146097 * b / 4;
    int64_t d = (4 * c + 3) / 1461;
    int64_t e = c - 1461 * d / 4;
    int64_t m = (5 * e + 2) / 153;
    Fecha f;
    f.dia = int(e - (153 * m + 2) / 5 + 1);
    f.mes = int(m + 3 - 12 * (m / 10));
    f.anio = int(100 * b + d - 4800 + m / 10);
    return f;
}

std::string Fecha::iso() const {
    if (vacia()) return {};
    char s[16];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d", anio, mes, dia);
    return s;
}

std::optional<Fecha> Fecha::de_aaaammdd(std::string_view s) {
    if (s.size() != 8) return std::nullopt;
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v[i] = s[i] - '0';
    }
    Fecha f{v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]};
    if (!f.valida()) return std::nullopt;
    return f;
}

std::string FechaHora::iso() const {
    if (vacia()) return {};
    // Fractions of a second are dropped, not rounded: 3661999 gives T01:01:01.
    int seg = milisegundos / 1000;
    char s[16];
    std::snprintf(s, sizeof s, "T%02d:%02d:%02d", seg / 3600, seg / 60 % 60, seg % 60);
    return fecha.iso() + s;
}

FechaHora ahora_local() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday},
            ((tm.tm_hour * 60 + tm.tm_min) * 60 + tm.tm_sec) * 1000};
}

}  // namespace veldra::tablas
