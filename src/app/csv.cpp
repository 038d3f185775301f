/*
 * Writes CSV rows field by field, quoting just the fields that need it.
 */
#include "csv.h"

namespace veldra::app {

void escribir_campo_csv(std::ostream& os, std::string_view campo) {
    if (campo.find_first_of(",\"\r\n") == std::string_view::npos) {
        os << campo;
        return;
    }
    os << '"';
    for (char c : campo) {
        // A quote inside a quoted field is doubled: a"b comes out as "a""b".
        if (c == '"') os << '"';
        os << c;
    }
    os << '"';
}

void escribir_linea_csv(std::ostream& os, const std::vector<std::string>& campos) {
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i) os << ',';
        escribir_campo_csv(os, campos[i]);
    }
    os << "\r\n";
}

}  // namespace veldra::app
