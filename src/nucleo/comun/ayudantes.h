#pragma once

// Rutinas pequeñas de registros y textos que usan muchas ventanas.

#include <string>
#include <string_view>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// true si cada palabra de `palabras` está en `texto` (sin distinguir mayúsculas ni las
// tildes y la diéresis de las vocales: "cafe" halla "Café"; la ñ sigue aparte de la n);
// cada aparición hallada se consume, en el orden en que se escribieron las palabras.
bool f_compara(std::string_view palabras, std::string_view texto);
// f_compara en dos pasos, para quien compara las mismas palabras con muchos textos (una
// búsqueda sobre una lista): cada texto se prepara una vez con para_comparar, las palabras
// una vez por búsqueda con palabras_para_comparar, y contiene_palabras gasta `resto`.
std::string para_comparar(std::string_view texto);
std::vector<std::string> palabras_para_comparar(std::string_view palabras);
bool contiene_palabras(const std::vector<std::string>& palabras, std::string& resto);
// Dónde empieza la primera aparición de `palabra` en `texto` (npos si no está).
size_t hallar_palabra(std::string_view texto, std::string_view palabra);

// La frase del diccionario (el archivo que nombra xidioma) para una palabra: lo que hay
// entre "<palabra>" y el siguiente "</palabra>". "" si falta algo.
std::string f_ddd(Sesion& s, const std::string& palabra);

// El resultado de `resultado` sobre el primer registro no borrado del alias cuya
// `busqueda` es igual a `valor` (los textos sobre el largo del más corto; números y fechas
// por su valor), en orden ascendente de `busqueda`; `defecto` si no hay ninguno. Si el
// alias no está abierto, abre la tabla propia de ese nombre. La selección no cambia.
tablas::Valor f_obtener(Sesion& s, const std::string& alias, const std::string& busqueda,
                        const tablas::Valor& valor, const std::string& resultado,
                        const tablas::Valor& defecto);
// Igual, pero el primero en el orden de los registros; siempre pasa la tabla por abrir()
// y da `defecto` si no abre.
tablas::Valor f_obtener_valor(Sesion& s, const std::string& alias, const std::string& busqueda,
                              const tablas::Valor& valor, const std::string& resultado,
                              const tablas::Valor& defecto);

// ¿Son iguales dos valores como en las consultas? Textos sobre el largo del más corto (un
// texto vacío iguala a todos), números, fechas y lógicos por su valor.
bool iguales_en_consulta(const tablas::Valor& a, const tablas::Valor& b);

}  // namespace veldra::nucleo
