#pragma once

// Las reglas del reloj digital de las ventanas: los seis dígitos de la hora en la forma de
// 12 horas, la marca " am "/" pm ", cuándo se vuelve a escribir la fecha y la fecha en
// palabras. El control solo pone los dibujos que esto le dice.

#include <string>
#include <vector>

namespace veldra::nucleo {

// La hora de 12 horas sin los dos puntos, en minúsculas: "024437 pm". La medianoche y el
// mediodía se escriben 12 ("120000 am", "120000 pm").
std::string horario_12(int hora, int minuto, int segundo);

// " pm " cuando han pasado más de 12 × 3600 segundos desde la medianoche; si no, " am ".
// Justo a las 12:00:00 todavía es " am ": la marca cambia medio segundo después.
std::string marca_ampm(double segundos);

// La fecha se vuelve a escribir cada cuarto de hora: cuando los segundos enteros desde la
// medianoche son múltiplo de 900 (la medianoche incluida).
bool toca_fecha(double segundos);

// "martes, 22 de diciembre de 2026": día de la semana y mes en minúsculas y sin acentos,
// el día sin cero delante y el año con cuatro cifras.
std::string fecha_en_palabras(int anio, int mes, int dia);

class Reloj {
  public:
    struct Cambio {
        int posicion;  // 1 (decenas de hora) … 6 (unidades de segundo)
        char digito;
    };
    struct Lectura {
        std::string horario;          // "024437 pm"
        std::vector<Cambio> cambios;  // de la posición 6 a la 1, solo los que cambian
        std::string ampm;
        bool escribir_fecha = false;
        std::string fecha;  // solo cuando escribir_fecha
    };

    // Una vuelta del reloj: la inicial escribe siempre la fecha; las demás, cada cuarto de
    // hora. `segundos` son los segundos desde la medianoche, con fracción.
    Lectura actualizar(int anio, int mes, int dia, double segundos, bool inicial);

    // Los dígitos que muestra cada dibujo; "XXXXXX" antes de la primera vuelta, para que
    // esa cargue los seis.
    const std::string& digitos() const { return digitos_; }

  private:
    std::string digitos_ = "XXXXXX";
};

}  // namespace veldra::nucleo
