#pragma once

// Rutinas pequeñas de registros y textos que usan muchas ventanas.

#include <string>
#include <string_view>

#include "sesion.h"

namespace veldra::nucleo {

// true si cada palabra de `palabras` está en `texto` (sin distinguir mayúsculas); cada
// aparición hallada se consume, en el orden en que se escribieron las palabras.
bool f_compara(std::string_view palabras, std::string_view texto);

// La frase del diccionario (el archivo que nombra xidioma) para una palabra: lo que hay
// entre "<palabra>" y el siguiente "</palabra>". "" si falta algo.
std::string f_ddd(Sesion& s, const std::string& palabra);

}  // namespace veldra::nucleo
