#pragma once

// Los permisos de un usuario sobre los módulos, en la tabla propia `negadas`: un registro
// por usuario y módulo restringido. Solo los pide el menú de cambio de módulo.

#include <string>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

constexpr size_t ancho_negadas = 30;  // usuario y ventana se comparan como textos de 30

// ¿Se le niega al usuario de la sesión (c_usuario) la ventana `ventana` (su nombre en
// minúsculas)? Un registro con `sinacceso` la niega; uno sin él pasa sus cuatro permisos a
// c__nocrear, c__noeditar, c__noborrar y c__noreportes; sin registro los cuatro quedan en
// false. Si la tabla no abre (el abridor ya avisó), se niega: sin la tabla no se sabe lo que
// el usuario puede hacer, y los permisos no se tocan. La tabla queda cerrada.
bool f_negada(Sesion& s, const std::string& ventana);

}  // namespace veldra::nucleo
