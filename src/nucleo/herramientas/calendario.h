#pragma once

// El modelo del calendario: un mes en 42 casillas (seis semanas de lunes a domingo), el
// número de semana de cada fila y el paso por meses, años y décadas. La ventana solo lo
// pinta.

#include <array>
#include <string>

#include "nucleo/sesion/sesion.h"
#include "tablas/fecha.h"

namespace veldra::nucleo {

constexpr int casillas_calendario = 42;  // 6 filas × 7 días
constexpr int filas_calendario = 6;
// Los años que el calendario recorre: los que una fecha de cuatro cifras puede escribir.
constexpr int anio_minimo_calendario = 1;
constexpr int anio_maximo_calendario = 9999;

// La columna del día en la semana que empieza en lunes: lunes 1 … domingo 7.
int columna_dia(const tablas::Fecha& f);
bool es_domingo(const tablas::Fecha& f);
// El número de semana: semanas de lunes a domingo, la semana 1 es la primera con al menos
// cuatro días en el año nuevo (así el 1 de enero puede caer en la 52 o la 53 del anterior).
int semana_del_anio(const tablas::Fecha& f);
int dias_del_mes(int mes, int anio);
// "Enero" … "Diciembre" (mes de 1 a 12).
const std::string& nombre_mes(int mes);

// Abrir el calendario deja para el resto de la ejecución las fechas en día.mes.año con
// cuatro cifras de año.
void fechas_con_punto(Entorno& e);
// La fecha como la muestra el programa: dd, separador, mm, separador, aaaa ("" si vacía).
std::string texto_fecha(const Entorno& e, const tablas::Fecha& f);

struct MesCalendario {
    int mes = 0, anio = 0;
    int columna_primero = 0;  // columna del día 1, de 1 a 7
    // Casilla n (0 a 41, en orden de lectura): su fecha, o la vacía fuera del mes.
    std::array<tablas::Fecha, casillas_calendario> casillas{};
    // El número de semana de cada fila; la sexta siempre lleva uno, aunque no tenga días.
    std::array<int, filas_calendario> semanas{};
};

// Dibuja un mes: las casillas y las semanas. La fila cuya casilla de la columna del día 1
// ya pasó el fin del mes lleva el número de la anterior más 1 (aunque en diciembre eso dé
// un número que el año no tiene: así se ha mostrado siempre).
MesCalendario muestra_mes(int mes, int anio);

// El mes que se muestra y cómo se pasa de uno a otro. El año queda siempre entre 1 y 9999:
// un paso que saldría de ahí deja el calendario donde estaba.
class Calendario {
  public:
    explicit Calendario(const tablas::Fecha& hoy);

    const tablas::Fecha& hoy() const { return hoy_; }
    int mes() const { return mes_; }
    int anio() const { return anio_; }
    const MesCalendario& mostrado() const { return mostrado_; }

    void mes_anterior();    // c_mi: de enero a diciembre del año anterior
    void mes_siguiente();   // c_md: de diciembre a enero del siguiente
    void anio_anterior();   // c_ai
    void anio_siguiente();  // c_ad
    void decada_anterior();
    void decada_siguiente();
    void volver_a_hoy();  // Command1

  private:
    void ir(int mes, int anio);

    tablas::Fecha hoy_;
    int mes_ = 1, anio_ = 1;
    MesCalendario mostrado_;
};

}  // namespace veldra::nucleo
