#pragma once

// Texto UTF-8 contado en caracteres, como cuentan los anchos las tablas de un byte por
// carácter: LEN, LEFT, SUBSTR y los rellenos miden caracteres, no bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace veldra::expresion {

// Caracteres (puntos de código) del texto.
size_t largo_caracteres(std::string_view s);
// Byte en que empieza el carácter número `n` (desde 0); s.size() si el texto es más corto.
size_t byte_del_caracter(std::string_view s, size_t n);
// Añade a `destino` el texto en mayúsculas o en minúsculas: ASCII, Latin-1, Latin
// extendido A, griego y cirílico, lo que cubren las páginas de códigos de las tablas.
// Cada carácter conserva su largo en bytes.
void a_mayusculas(std::string_view s, std::string& destino);
void a_minusculas(std::string_view s, std::string& destino);
// Añade el carácter (punto de código) en UTF-8.
void agregar_caracter(char32_t c, std::string& destino);
// Copia con las letras ASCII en minúsculas: así se comparan los nombres.
std::string minusculas_ascii(std::string_view s);
// Columna (en caracteres, desde 1) del byte `posicion`.
int columna_de(std::string_view s, size_t posicion);

}  // namespace veldra::expresion
