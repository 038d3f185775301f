#pragma once

// Fechas de las hojas de cálculo. Una hoja guarda una fecha como un número de días (la serie)
// y solo el formato de la celda dice que es una fecha; aquí están la regla que decide si un
// formato es de fecha y la conversión de la serie en día y hora, en los dos sistemas de fechas.

#include <optional>
#include <string>
#include <string_view>

namespace veldra::hoja {

// Día y hora tal como los muestra la hoja, en campos civiles y sin zona horaria. Puede ser
// el 29 de febrero de 1900, que no existió pero que las hojas del sistema 1900 cuentan.
struct FechaHora {
    int anio = 0;
    int mes = 0;
    int dia = 0;
    int segundos = 0;  // desde la medianoche, 0 a 86.399

    bool tiene_hora() const { return segundos != 0; }
    // "AAAA-MM-DD", o "AAAA-MM-DDTHH:MM:SS" si tiene hora.
    std::string iso() const;

    bool operator==(const FechaHora&) const = default;
};

// El sistema 1900 (el de Windows) cuenta 1 = 1900-01-01 y, como Lotus 1-2-3, tiene un 29 de
// febrero de 1900 ficticio en el 60; el sistema 1904 (el del Mac antiguo) cuenta 0 = 1904-01-01.
enum class SistemaFechas { s1900, s1904 };

// La fecha de una serie. nullopt si la serie no es finita o cae fuera de los años 1900 (o
// 1904) a 9999, donde las hojas muestran ###: esa celda sigue siendo un número.
//  - 1900: 61 en adelante es 1899-12-30 + n; 60 es 1900-02-29; de 0 a 59 es 1899-12-31 + n
//    (0 es el «día 0», que Excel muestra como 1900-01-00).
//  - 1904: 1904-01-01 + n.
// La fracción es la hora del día, redondeada al segundo (lo que muestran las hojas).
std::optional<FechaHora> fecha_de_serie(double serie, SistemaFechas sistema);

// Una fecha escrita en ISO 8601 (celdas t="d"): "AAAA-MM-DD", "AAAA-MM-DDTHH:MM[:SS[.fff]]",
// con una zona final (Z, +hh:mm) que se descarta, o solo la hora "HH:MM[:SS]" (el día 0).
std::optional<FechaHora> fecha_iso(std::string_view texto);

// Si un código de formato numérico muestra una fecha u hora: se toma la parte anterior al
// primer ";", se quitan los literales entre comillas, el carácter tras "\", "_" o "*" y los
// corchetes (colores, monedas, configuraciones regionales) salvo [h] [m] [s] de tiempo
// transcurrido; es de fecha si queda alguna d, m, y, h o s. "General" y "@" nunca lo son.
bool es_formato_fecha(std::string_view codigo);

// Los formatos integrados de fecha, que el libro usa por número sin escribir su código:
// 14 a 22 y 45 a 47, y los de Asia oriental 27 a 36, 50 a 58 y 71 a 81.
bool es_formato_integrado_fecha(unsigned id);

}  // namespace veldra::hoja
