#pragma once

// La aritmética de la calculadora: cifras, punto decimal y + - * /, con ** como potencia.

#include <optional>
#include <string_view>

namespace veldra::expresion {

// El valor de la expresión, o nullopt si el texto (sin sus blancos de los extremos) no es
// una expresión completa y válida o si divide por cero. * y / van antes que + y -, ** antes
// que ellos, y los de igual rango de izquierda a derecha; un "-" al principio o justo tras
// otro operador es el signo del número que sigue. "2+3*4" da 14, "2**10" 1024 y "12+" nada.
std::optional<double> f_calcula(std::string_view expresion);

}  // namespace veldra::expresion
