#pragma once

// Texto de las hojas: UTF-8 desde UTF-16 o Latin-1, los escapes _xHHHH_ de OOXML y la cuenta
// de caracteres con la que Excel mide el largo de una celda.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldra::hoja::lectura {

void agregar_utf8(std::string& s, char32_t c);

// Cambia cada _xHHHH_ por el carácter UTF-16 HHHH (dos seguidos pueden formar un par
// sustituto). OOXML lo usa para los caracteres que XML no admite, y escribe un "_x" literal
// como _x005F_x. Un sustituto suelto o el carácter nulo quedan como U+FFFD.
void decodificar_escapes_x(std::string& s);

// Largo en unidades UTF-16, como cuenta Excel (un carácter fuera del plano básico vale 2).
std::size_t unidades_utf16(std::string_view utf8);

// UTF-16LE (de un .xls o del directorio de un archivo compuesto) a UTF-8; los sustitutos
// sueltos quedan como U+FFFD.
void utf16le_a_utf8(const unsigned char* datos, std::size_t unidades, std::string& destino);
// Caracteres de un byte (los .xls guardan así los textos sin byte alto): U+0000 a U+00FF.
void latin1_a_utf8(const unsigned char* datos, std::size_t n, std::string& destino);

std::string minusculas_ascii(std::string_view s);
bool iguales_sin_mayusculas(std::string_view a, std::string_view b);

}  // namespace veldra::hoja::lectura
