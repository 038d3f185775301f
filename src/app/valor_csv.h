#pragma once

// Cómo escribe la línea de órdenes un valor de tabla en CSV: textos C sin los blancos
// finales; números en decimal llano con los decimales del campo (Y con cuatro, I entero);
// fechas AAAA-MM-DD; lógicos T o F; fechas con hora AAAA-MM-DDTHH:MM:SS; binarios en
// hexadecimal; vacío lo nulo y lo que está en blanco.

#include <string>

#include "tablas/campo.h"
#include "tablas/valor.h"

namespace veldra::app {

std::string texto_csv(char tipo, int decimales, const tablas::Valor& v);
inline std::string texto_csv(const tablas::Campo& c, const tablas::Valor& v) {
    return texto_csv(c.tipo, c.decimales, v);
}

// Nombre de campo o de columna tal como va en la cabecera: en mayúsculas.
std::string nombre_csv(std::string s);

}  // namespace veldra::app
