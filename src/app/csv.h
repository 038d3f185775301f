#pragma once

// Salida CSV según RFC 4180: campos separados por comas, líneas acabadas en CRLF y
// comillas dobles alrededor de los campos con coma, comillas o saltos de línea.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace veldra::app {

void escribir_campo_csv(std::ostream& os, std::string_view campo);
void escribir_linea_csv(std::ostream& os, const std::vector<std::string>& campos);

}  // namespace veldra::app
