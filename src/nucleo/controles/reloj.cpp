/*
 * Converts a date and the seconds since midnight into the texts of a digital clock, and works out
 * which digits have changed. Reloj::actualizar drives the free functions and compares their result
 * with digitos_, the only state kept between calls. Its caller must apply every list of cambios,
 * since a digit already reported is not sent again until it changes.
 */
#include "nucleo/controles/reloj.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace veldra::nucleo {

namespace {
// El domingo primero, como cuenta la semana std::chrono::weekday.
constexpr std::array<const char*, 7> dias = {"domingo", "lunes",   "martes", "miercoles",
                                             "jueves",  "viernes", "sabado"};
constexpr std::array<const char*, 12> meses = {"enero",      "febrero", "marzo",     "abril",
                                               "mayo",       "junio",   "julio",     "agosto",
                                               "septiembre", "octubre", "noviembre", "diciembre"};
}  // namespace

std::string horario_12(int hora, int minuto, int segundo) {
    int h12 = hora % 12;
    if (h12 == 0) h12 = 12;
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d%02d%02d %s", h12, minuto % 60, segundo % 60,
                  hora % 24 >= 12 ? "pm" : "am");
    return texto;
}

std::string marca_ampm(double segundos) {
    return segundos > 12 * 3600 ? " pm " : " am ";
}

bool toca_fecha(double segundos) {
    // True for the whole second, so 900.0 and 900.7 both match and several calls within it each
    // ask for the date.
    return static_cast<long>(std::floor(segundos)) % 900 == 0;
}

std::string fecha_en_palabras(int anio, int mes, int dia) {
    using namespace std::chrono;
    const year_month_day f{year{anio}, month{static_cast<unsigned>(mes)},
                           std::chrono::day{static_cast<unsigned>(dia)}};
    // Going through sys_days yields the weekday from the calendar date; c_encoding counts Sunday
    // as 0, which is the order of dias.
    const weekday d{sys_days{f}};
    return std::string(dias[d.c_encoding()]) + ", " + std::to_string(dia) + " de " +
           meses.at(static_cast<std::size_t>(mes - 1)) + " de " + std::to_string(anio);
}

Reloj::Lectura Reloj::actualizar(int anio, int mes, int dia, double segundos, bool inicial) {
    // One floored value feeds hour, minute and second, so they always agree: 53077.9 becomes 14,
    // 44 and 37.
    const long s = static_cast<long>(std::floor(segundos));
    Lectura l;
    l.horario = horario_12(static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                           static_cast<int>(s % 60));
    // From "024439" to "024440" this reports position 6 with '0', then 5 with '4'. The initial "X"
    // differs from any digit, so the first call reports all six.
    for (int i = 6; i >= 1; --i) {
        const char d = l.horario[i - 1];
        if (digitos_[i - 1] != d) {
            digitos_[i - 1] = d;
            l.cambios.push_back({i, d});
        }
    }
    l.ampm = marca_ampm(segundos);
    l.escribir_fecha = inicial || toca_fecha(segundos);
    if (l.escribir_fecha) l.fecha = fecha_en_palabras(anio, mes, dia);
    return l;
}

}  // namespace veldra::nucleo
