#pragma once

// Los operadores del lenguaje sobre celdas: aritmética, textos, fechas y comparaciones.
// AND, OR y NOT van en el evaluador, que los corta en cuanto sabe el resultado.

#include <string_view>

#include "celda.h"
#include "programa.h"

namespace veldra::expresion {

// Cómo se escribe el operador en los mensajes.
const char* simbolo(Op op);

// Tipo del resultado con los tipos conocidos al compilar (`b` no cuenta en los unarios).
// Lanza ErrorExpresion si los tipos conocidos no casan.
Tipo tipo_de_operacion(Op op, Tipo a, Tipo b, int columna);

// Operador binario, salvo AND y OR. Un nulo da nulo. `producido` lleva la cuenta de los
// bytes de texto de la evaluación.
void operar(Op op, const Celda& a, const Celda& b, Celda& r, Comparacion modo, int columna,
            size_t& producido);
// Menos y más unarios.
void operar_unario(Op op, const Celda& a, Celda& r, int columna);

// Dos textos enteros por sus códigos de carácter, el más corto completado con blancos (como
// los guardan los campos): <0, 0 o >0.
int comparar_rellenando(std::string_view a, std::string_view b);
// Dos textos según el modo de comparación: <0, 0 o >0.
int comparar_textos(std::string_view a, std::string_view b, Comparacion modo);
// Dos valores del mismo tipo (fecha y fecha con hora se comparan entre sí); lanza
// ErrorExpresion si los tipos no se pueden comparar. Ninguno puede ser nulo.
int comparar(const Celda& a, const Celda& b, Comparacion modo, const char* operador, int columna);
// Orden total para ordenar filas: primero los nulos, luego por tipo; los textos por sus
// códigos de carácter con el más corto rellenado con blancos.
int comparar_para_ordenar(const Celda& a, const Celda& b);

// Comprueban los topes de texto; lanzan ErrorExpresion.
void comprobar_largo(size_t caracteres, int columna);
void contar_producido(size_t bytes, size_t& producido, int columna);

}  // namespace veldra::expresion
