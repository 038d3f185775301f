#pragma once

// Salida CSV según RFC 4180: campos separados por comas, líneas acabadas en CRLF y
// comillas dobles alrededor de los campos con coma, comillas o saltos de línea.
//
// Hacia una terminal, los caracteres de control de los campos se escriben escapados
// (a_la_vista): una celda de una hoja que llega de fuera podría traer secuencias de escape
// que mueven el cursor, borran la pantalla o cambian el título de la ventana. Hacia un archivo
// o una tubería los bytes salen tal cual, porque hay guiones que los leen.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace veldra::app {

// Si el flujo es la salida estándar (o la de errores) y esta da a una terminal.
bool es_terminal(const std::ostream& os);

// El texto tal como se muestra en una terminal: \t, \r y \n; \xHH para el resto de los
// controles C0, DEL y los bytes que no son UTF-8 válido; \u0085 para los controles C1 y
// \u202E para los que cambian la dirección del texto. Lo demás (también '\') queda igual.
std::string a_la_vista(std::string_view texto);

void escribir_campo_csv(std::ostream& os, std::string_view campo, bool escapar = false);
void escribir_linea_csv(std::ostream& os, const std::vector<std::string>& campos,
                        bool escapar = false);

}  // namespace veldra::app
