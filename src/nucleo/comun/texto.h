#pragma once

// Ayudas de texto UTF-8 que usan las rutinas del núcleo.

#include <string>
#include <string_view>

namespace veldra::nucleo {

// Sin blancos (espacio, tabulador, saltos de línea) al principio ni al final.
std::string_view recortar(std::string_view s);
std::string_view recortar_derecha(std::string_view s);
// Mayúsculas de ASCII y del Latin-1 (á → Á, ñ → Ñ, ü → Ü).
std::string mayusculas(std::string_view s);
// Los primeros n caracteres (no bytes).
std::string cortar_caracteres(std::string_view s, size_t n);
// Cortado o rellenado con blancos hasta n caracteres.
std::string ajustar(std::string_view s, size_t n);
size_t contar_caracteres(std::string_view s);

}  // namespace veldra::nucleo
