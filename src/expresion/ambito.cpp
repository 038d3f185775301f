/*
 * Resolves table aliases for an expression, comparing them in lower case, from either a single
 * table or a set of work areas.
 */
#include "ambito.h"

#include "texto_utf8.h"

namespace veldra::expresion {

std::string alias_de_archivo(std::string_view nombre) {
    size_t barra = nombre.find_last_of("/\\");
    if (barra != std::string_view::npos) nombre.remove_prefix(barra + 1);
    size_t punto = nombre.find_last_of('.');
    // Just the last extension goes, and a leading dot is no extension: "a.b.dbf" gives "a.b" and
    // ".dbf" stays whole.
    if (punto != std::string_view::npos && punto > 0) nombre = nombre.substr(0, punto);
    return minusculas_ascii(nombre);
}

Ambito::Ambito(const tablas::Tabla& tabla, std::string_view alias)
    : principal_(&tabla),
      alias_(alias.empty() ? alias_de_archivo(tabla.nombre()) : minusculas_ascii(alias)) {}

// The selected table is fixed here; selecting another one later does not change principal_.
Ambito::Ambito(tablas::AreasTrabajo& areas) : areas_(&areas) {
    if (!areas.seleccionado().empty()) {
        principal_ = &areas.tabla(areas.seleccionado());
        alias_ = minusculas_ascii(areas.seleccionado());
    }
}

const tablas::Tabla* Ambito::tabla_de(std::string_view alias) const {
    std::string a = minusculas_ascii(alias);
    if (principal_ && a == alias_) return principal_;
    if (areas_ && areas_->abierta(a)) return &areas_->tabla(a);
    return nullptr;
}

}  // namespace veldra::expresion
