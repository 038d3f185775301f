#pragma once

// Tipo, ancho y decimales de una columna del resultado de una consulta (uso interno).

#include <string>
#include <vector>

#include "expresion.h"
#include "tablas/campo.h"
#include "tablas/tabla.h"

namespace veldra::expresion {

tablas::DefinicionCampo definicion_de_columna(const std::string& nombre, const Expresion& e,
                                              const tablas::Tabla& origen,
                                              const std::vector<std::vector<tablas::Valor>>& filas,
                                              size_t columna);

}  // namespace veldra::expresion
