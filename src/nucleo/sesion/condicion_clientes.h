#pragma once

// La condición de los ajustes que filtra los clientes que se pueden elegir.

#include <string>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// La condición con que se eligen los clientes: la de los ajustes o, si está vacía,
// "verdad" (todos los clientes).
std::string condicion_clientes(const std::string& de_los_ajustes);

// Lanza Error si la condición no puede guardarse: si lleva ">" (que acaba una etiqueta y
// la cortaría en la búsqueda de clientes) o si no compila.
void validar_condicion_clientes(Sesion& s, const std::string& condicion);

}  // namespace veldra::nucleo
