/*
 * Converts spreadsheet serials and ISO 8601 text into civil date fields, and decides from a number
 * format whether a cell holds a date. Both converters count days from 1970-01-01: dias_de_civil
 * turns a date into that count, an offset is added, and civil_de_dias turns it back. Times are
 * rounded to whole seconds, so a time can reach a full day, and each converter then carries it
 * into the next date. Input that cannot be read comes back as nullopt. There is no shared state,
 * so the functions can be called in any order.
 */
#include "modelo_fecha.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace veldra::hoja {

namespace {

constexpr int segundos_dia = 86'400;

bool bisiesto(int a) {
    return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
}

// The month must already be 1 to 12, because it indexes the table directly.
int dias_del_mes(int a, int m) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && bisiesto(a) ? 29 : dias[m - 1];
}

// Días desde 1970-01-01 del calendario gregoriano proléptico, y su inversa: la cuenta por
// eras de 400 años (146.097 días), con los años empezando en marzo para que el 29 de febrero
// caiga al final.
int64_t dias_de_civil(int64_t a, int m, int d) {
    // January and February count as the last months of the previous year, which puts the leap day
    // at the end.
    a -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years: -1 falls in era -1,
    // where plain truncation would give 0.
    const int64_t era = (a >= 0 ? a : a - 399) / 400;
    const int64_t ae = a - era * 400;
    // Day within the March-based year: 1 March gives 0, and 29 February gives (153 * 11 + 2) / 5 +
    // 28 = 365.
    const int64_t dia_anio = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t dia_era = ae * 365 + ae / 4 - ae / 100 + dia_anio;
    // 719,468 is the number of days from 0000-03-01 to 1970-01-01; civil_de_dias adds the same
    // constant back.
    return era * 146'097 + dia_era - 719'468;
}

FechaHora civil_de_dias(int64_t z) {
    z += 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t dia_era = z - era * 146'097;
    // Removes the leap days already passed so that dividing by 365 gives a year from 0 to 399. For
    // the last day of an era, 146,096 - 100 + 4 - 1 = 145,999, which gives 399 and not 400.
    const int64_t ae = (dia_era - dia_era / 1460 + dia_era / 36'524 - dia_era / 146'096) / 365;
    const int64_t dia_anio = dia_era - (365 * ae + ae / 4 - ae / 100);
    const int64_t mp = (5 * dia_anio + 2) / 153;
    FechaHora f;
    f.dia = int(dia_anio - (153 * mp + 2) / 5 + 1);
    f.mes = int(mp < 10 ? mp + 3 : mp - 9);
    f.anio = int(ae + era * 400 + (f.mes <= 2));
    return f;
}

// Lee exactamente `n` dígitos decimales desde `i`.
bool digitos(std::string_view s, size_t& i, size_t n, int& valor) {
    // The index moves only on success; on failure `valor` may hold a partial number.
    if (i + n > s.size()) return false;
    valor = 0;
    for (size_t k = 0; k < n; ++k) {
        char c = s[i + k];
        if (c < '0' || c > '9') return false;
        valor = valor * 10 + (c - '0');
    }
    i += n;
    return true;
}

// "HH:MM[:SS[.fff]]" desde `i`; deja en `segundos` la hora redondeada al segundo.
bool hora_iso(std::string_view s, size_t& i, int& segundos) {
    int h, m, sg = 0;
    if (!digitos(s, i, 2, h) || i >= s.size() || s[i++] != ':' || !digitos(s, i, 2, m))
        return false;
    double fraccion = 0;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!digitos(s, i, 2, sg)) return false;
        if (i < s.size() && s[i] == '.') {
            double peso = 0.1;
            for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, peso /= 10)
                fraccion += (s[i] - '0') * peso;
        }
    }
    if (h > 23 || m > 59 || sg > 59) return false;
    // The result can be 86,400, as with 23:59:59.5; fecha_iso carries that into the next day.
    segundos = h * 3600 + m * 60 + sg + (fraccion >= 0.5 ? 1 : 0);
    return true;
}

}  // namespace

std::string FechaHora::iso() const {
    char s[32];
    // Midnight prints as a date alone, because zero seconds also stands for having no time.
    if (tiene_hora())
        std::snprintf(s, sizeof s, "%04d-%02d-%02dT%02d:%02d:%02d", anio, mes, dia, segundos / 3600,
                      segundos / 60 % 60, segundos % 60);
    else
        std::snprintf(s, sizeof s, "%04d-%02d-%02d", anio, mes, dia);
    return s;
}

std::optional<FechaHora> fecha_de_serie(double serie, SistemaFechas sistema) {
    // 2.958.466 es el 10000-01-01 del sistema 1900: nada de ahí en adelante es una fecha.
    if (!std::isfinite(serie) || serie < 0 || serie >= 2'958'466.0) return std::nullopt;
    const double entero = std::floor(serie);
    int64_t dias = int64_t(entero);
    int64_t segundos = std::llround((serie - entero) * segundos_dia);
    if (segundos >= segundos_dia) {  // 23:59:59,6 en adelante redondea al día siguiente
        // The carry comes before the choice of date system, so 59.999999 becomes day 60 and gets
        // the fictitious 29 February.
        ++dias;
        segundos -= segundos_dia;
    }
    FechaHora f;
    if (sistema == SistemaFechas::s1904) {
        f = civil_de_dias(dias_de_civil(1904, 1, 1) + dias);
    } else if (dias == 60) {
        f = FechaHora{1900, 2, 29, 0};
    } else if (dias < 60) {
        // Two base dates go around the fictitious day: 59 gives 1900-02-28 from this one, and 61
        // gives 1900-03-01 from the next.
        f = civil_de_dias(dias_de_civil(1899, 12, 31) + dias);
    } else {
        f = civil_de_dias(dias_de_civil(1899, 12, 30) + dias);
    }
    // Still needed after the first range check: serials of the 1904 system start four years later,
    // and rounding can push the last second of 9999 into 10000.
    if (f.anio > 9999) return std::nullopt;
    f.segundos = int(segundos);
    return f;
}

std::optional<FechaHora> fecha_iso(std::string_view s) {
    FechaHora f;
    size_t i = 0;
    if (s.size() >= 3 && s[2] == ':') {  // solo la hora: el día 0 del sistema 1900
        f = FechaHora{1899, 12, 31, 0};
        if (!hora_iso(s, i, f.segundos)) return std::nullopt;
    } else {
        if (!digitos(s, i, 4, f.anio) || i >= s.size() || s[i++] != '-' ||
            !digitos(s, i, 2, f.mes) || i >= s.size() || s[i++] != '-' || !digitos(s, i, 2, f.dia))
            return std::nullopt;
        // The month is checked before dias_del_mes uses it as an index. 1900-02-29 is refused
        // here, although fecha_de_serie can return it.
        if (f.anio < 1 || f.mes < 1 || f.mes > 12 || f.dia < 1 ||
            f.dia > dias_del_mes(f.anio, f.mes))
            return std::nullopt;
        if (i < s.size() && (s[i] == 'T' || s[i] == ' ')) {
            ++i;
            if (!hora_iso(s, i, f.segundos)) return std::nullopt;
        }
    }
    if (f.segundos >= segundos_dia) {  // 23:59:59,5 redondeado
        FechaHora siguiente = civil_de_dias(dias_de_civil(f.anio, f.mes, f.dia) + 1);
        f = FechaHora{siguiente.anio, siguiente.mes, siguiente.dia, 0};
    }
    // La zona, si la hay, no cambia lo que la hoja muestra.
    if (i < s.size() && s[i] == 'Z') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        int zh, zm;
        ++i;
        if (!digitos(s, i, 2, zh) || i >= s.size() || s[i++] != ':' || !digitos(s, i, 2, zm))
            return std::nullopt;
    }
    // Leftover characters reject the whole text. The year can pass 9999 only through the carry
    // above.
    if (i != s.size() || f.anio > 9999) return std::nullopt;
    return f;
}

bool es_formato_fecha(std::string_view c) {
    for (size_t i = 0; i < c.size(); ++i) {
        switch (c[i]) {
            case ';':  // solo cuenta la sección de los positivos
                return false;
            case '"': {
                size_t fin = c.find('"', i + 1);
                // An unclosed quote or bracket makes the whole code count as not a date.
                if (fin == std::string_view::npos) return false;
                i = fin;
                break;
            }
            case '\\':
            case '_':
            case '*':
                // Skips the character that follows, so the d in \d0 is not taken for a day.
                ++i;
                break;
            case '[': {
                size_t fin = c.find(']', i + 1);
                if (fin == std::string_view::npos) return false;
                std::string_view dentro = c.substr(i + 1, fin - i - 1);
                // [h], [mm], [ss]: horas, minutos o segundos transcurridos.
                if (!dentro.empty() && dentro.find_first_not_of("hHmMsS") == std::string_view::npos)
                    return true;
                i = fin;
                break;
            }
            case 'd':
            case 'D':
            case 'm':
            case 'M':
            case 'y':
            case 'Y':
            case 'h':
            case 'H':
            case 's':
            case 'S':
                return true;
            default:
                break;
        }
    }
    return false;  // "General", "@", "0.00", "#,##0" y demás: ninguna letra de fecha
}

bool es_formato_integrado_fecha(unsigned id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58) || (id >= 71 && id <= 81);
}

}  // namespace veldra::hoja
