#pragma once

// Listas de expresiones separadas por comas ("codcli, UPPER(nomcli), SUBSTR(cif, 1, 3)").

#include <string>
#include <string_view>
#include <vector>

namespace veldra::expresion {

struct ParteLista {
    std::string texto;  // sin los blancos de los extremos
    int columna;        // donde empieza en la lista, en caracteres desde 1
};

// Corta en las comas que no están dentro de paréntesis, de un texto ("…", '…', […]) ni de
// una fecha ({…}). Una lista vacía o de blancos no tiene partes; "a,,b" tiene una vacía.
std::vector<ParteLista> dividir_lista(std::string_view lista);

}  // namespace veldra::expresion
