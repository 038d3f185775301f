/*
 * Splits a list at its top-level commas in one pass, jumping over literals and counting open
 * parentheses, and notes the column of each trimmed part.
 */
#include "lista.h"

#include "texto_utf8.h"

namespace veldra::expresion {

std::vector<ParteLista> dividir_lista(std::string_view s) {
    std::vector<ParteLista> partes;
    if (s.find_first_not_of(" \t\r\n") == std::string_view::npos) return partes;
    auto agregar = [&](size_t desde, size_t hasta) {
        std::string_view p = s.substr(desde, hasta - desde);
        size_t a = p.find_first_not_of(" \t\r\n");
        size_t b = p.find_last_not_of(" \t\r\n");
        // An empty part still gets a column, just after its comma, so it can be pointed at: in
        // "a,,b" it is column 3.
        if (a == std::string_view::npos) {
            partes.push_back({"", columna_de(s, desde)});
            return;
        }
        partes.push_back({std::string(p.substr(a, b - a + 1)), columna_de(s, desde + a)});
    };
    int parentesis = 0;
    size_t inicio = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        char cierre = c == '"' ? '"' : c == '\'' ? '\'' : c == '[' ? ']' : c == '{' ? '}' : 0;
        if (cierre) {
            // Sin cierre, el resto es parte del literal y el error lo dará la compilación.
            size_t f = s.find(cierre, i + 1);
            if (f == std::string_view::npos) break;
            // Jumps to the closing character, so commas and parentheses inside a literal do not
            // count.
            i = f;
        } else if (c == '(') {
            ++parentesis;
        } else if (c == ')') {
            // An unmatched ')' must not take the count below zero, or later commas would no longer
            // separate.
            if (parentesis > 0) --parentesis;
        } else if (c == ',' && parentesis == 0) {
            agregar(inicio, i);
            inicio = i + 1;
        }
    }
    agregar(inicio, s.size());
    return partes;
}

}  // namespace veldra::expresion
