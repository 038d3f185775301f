#pragma once

// Reparto del cálculo de las funciones entre sus archivos (uso interno de funciones.cpp).

#include <string>
#include <vector>

#include "funciones.h"

namespace veldra::expresion::detalle {

using Argumentos = std::vector<const Celda*>;

// UPPER, LOWER, los TRIM, LEFT, RIGHT, SUBSTR, LEN, AT, RAT, OCCURS, STRTRAN, los PAD,
// SPACE y REPLICATE.
void aplicar_texto(const DescripcionFuncion& d, const Argumentos& a, Celda& r,
                   const ContextoFuncion& ctx);
// DTOS, DTOC, CTOD, DATE, TIME, YEAR, MONTH, DAY, STR y VAL.
void aplicar_conversion(const DescripcionFuncion& d, const Argumentos& a, Celda& r,
                        const ContextoFuncion& ctx);

// Redondeo de estos sistemas: la mitad se aleja del cero, también cuando el binario
// la deja una pizca por debajo (2.675 da 2.68).
double redondear(double x, int decimales);
// Entero de un argumento numérico, truncado y acotado para poder usarlo como cuenta.
long long entero_de(const Celda& c);
// "dd/mm/aaaa", o "  /  /    " si la fecha está vacía.
void escribir_dtoc(const tablas::Fecha& f, std::string& destino);
// "hh:mm:ss" de los milisegundos desde la medianoche.
void escribir_hora(int32_t milisegundos, std::string& destino);

}  // namespace veldra::expresion::detalle
