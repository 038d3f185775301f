/*
 * Works out calendar pages from Julian day numbers and moves a current month through time. The
 * free functions give the weekday, week number and month length, and muestra_mes combines them
 * into one filled grid. Calendario keeps the month, the year and that grid in step by sending each
 * move through ir(), the one place where the year limits are checked.
 */
#include "nucleo/herramientas/calendario.h"

#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

// El día juliano 0 fue lunes: el resto entre 7 cuenta desde el lunes (0) al domingo (6).
int desde_lunes(int64_t juliano) {
    // The second remainder brings negative days into range: -1 gives -1, then 6, a Sunday.
    return int(((juliano % 7) + 7) % 7);
}

bool bisiesto(int anio) {
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

}  // namespace

int columna_dia(const tablas::Fecha& f) {
    return desde_lunes(f.dia_juliano()) + 1;
}

bool es_domingo(const tablas::Fecha& f) {
    return !f.vacia() && columna_dia(f) == 7;
}

int semana_del_anio(const tablas::Fecha& f) {
    // La semana es del año en que cae su jueves; se cuenta desde el jueves de la semana 1,
    // que es el primer jueves de ese año.
    const int64_t j = f.dia_juliano();
    // For Friday 1 January 2021 the offset is 4, so its Thursday is 31 December 2020; that is 365
    // days after 1 January 2020, and 365 / 7 + 1 gives week 53.
    const int64_t jueves = j - desde_lunes(j) + 3;
    const int anio = tablas::Fecha::de_dia_juliano(jueves).anio;
    const int64_t uno_enero = tablas::Fecha{anio, 1, 1}.dia_juliano();
    return int((jueves - uno_enero) / 7) + 1;
}

int dias_del_mes(int mes, int anio) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
        throw Error(CodigoError::argumento_invalido, "Mes fuera de rango.", "calendario");
    // February has 29 days in 2000 but 28 in 1900, which is divisible by 100 and not by 400.
    return mes == 2 && bisiesto(anio) ? 29 : dias[mes - 1];
}

const std::string& nombre_mes(int mes) {
    static const std::array<std::string, 12> nombres = {
        "Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (mes < 1 || mes > 12)
        throw Error(CodigoError::argumento_invalido, "Mes fuera de rango.", "calendario");
    return nombres[size_t(mes - 1)];
}

void fechas_con_punto(Entorno& e) {
    e.fechas_dia_mes_anio = true;
    e.separador_fecha = ".";
}

std::string texto_fecha(const Entorno& e, const tablas::Fecha& f) {
    if (f.vacia()) return {};
    auto dos = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string anio = std::to_string(f.anio);
    // Pads the year to four digits: 987 becomes 0987.
    anio.insert(0, anio.size() < 4 ? 4 - anio.size() : 0, '0');
    const std::string& s = e.separador_fecha;
    return e.fechas_dia_mes_anio ? dos(f.dia) + s + dos(f.mes) + s + anio
                                 : dos(f.mes) + s + dos(f.dia) + s + anio;
}

MesCalendario muestra_mes(int mes, int anio) {
    MesCalendario m;
    m.mes = mes;
    m.anio = anio;
    const int dias = dias_del_mes(mes, anio);
    m.columna_primero = columna_dia({anio, mes, 1});
    // Day d goes to index column + d - 2; a 31-day month starting on Sunday ends at index 36,
    // inside the 42.
    for (int d = 1; d <= dias; ++d)
        m.casillas[size_t(m.columna_primero + d - 2)] = {anio, mes, d};
    for (int r = 0; r < filas_calendario; ++r) {
        // Row r is tested by day 1 + 7r. Row 0 holds day 1, so r - 1 is never negative; row 5
        // would need day 36 and takes the previous number plus 1.
        const tablas::Fecha& f = m.casillas[size_t(m.columna_primero - 1 + 7 * r)];
        m.semanas[size_t(r)] = f.vacia() ? m.semanas[size_t(r - 1)] + 1 : semana_del_anio(f);
    }
    return m;
}

Calendario::Calendario(const tablas::Fecha& hoy) : hoy_(hoy) {
    if (!hoy.valida())
        throw Error(CodigoError::argumento_invalido, "Fecha de hoy inválida.", "calendario");
    ir(hoy.mes, hoy.anio);
}

void Calendario::ir(int mes, int anio) {
    // Fuera de los años de cuatro cifras el calendario no se mueve.
    if (anio < anio_minimo_calendario || anio > anio_maximo_calendario) return;
    mes_ = mes;
    anio_ = anio;
    mostrado_ = muestra_mes(mes_, anio_);
}

void Calendario::mes_anterior() {
    if (mes_ == 1)
        ir(12, anio_ - 1);
    else
        ir(mes_ - 1, anio_);
}

void Calendario::mes_siguiente() {
    if (mes_ == 12)
        ir(1, anio_ + 1);
    else
        ir(mes_ + 1, anio_);
}

void Calendario::anio_anterior() {
    ir(mes_, anio_ - 1);
}
void Calendario::anio_siguiente() {
    ir(mes_, anio_ + 1);
}
void Calendario::decada_anterior() {
    ir(mes_, anio_ - 10);
}
void Calendario::decada_siguiente() {
    ir(mes_, anio_ + 10);
}
void Calendario::volver_a_hoy() {
    ir(hoy_.mes, hoy_.anio);
}

}  // namespace veldra::nucleo
