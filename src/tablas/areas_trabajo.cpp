/*
 * Owns the open tables in a map keyed by normalised alias, each with its current order, and
 * remembers the key of the selected one. Operations on a table reach it through area, which throws
 * for an unknown alias, so they need no check of their own. The selection is either empty or a key
 * of the map, and closing a table has to preserve that.
 */
#include "areas_trabajo.h"

#include "error.h"
#include "ruta.h"

namespace veldra::tablas {

std::string AreasTrabajo::clave(std::string_view alias) {
    std::string s(alias);
    // Only ASCII letters are folded, whatever the locale: "Clientes" becomes "clientes", while
    // accented letters keep their bytes and so stay case-sensitive.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

Tabla& AreasTrabajo::abrir(const std::string& ruta, const std::string& alias,
                           const OpcionesApertura& op) {
    // The table is opened before the alias is checked, so a repeated alias is rejected only after
    // the open has succeeded.
    return poner(alias, Tabla::abrir(ruta, op));
}

Tabla& AreasTrabajo::poner(const std::string& alias, std::unique_ptr<Tabla> tabla,
                           bool seleccionar) {
    std::string k = clave(alias);
    if (k.empty()) throw Error(CodigoError::argumento_invalido, "Falta el alias de la tabla.");
    if (tablas_.count(k))
        throw Error(CodigoError::archivo_en_uso, "El alias " + alias + " ya está en uso.");
    // The reference is taken before the pointer is moved. The table itself stays where it is on
    // the heap, so the reference holds until the alias is closed.
    Tabla& t = *tabla;
    tablas_[k] = Area{std::move(tabla), {}};
    if (seleccionar) seleccionado_ = k;
    return t;
}

void AreasTrabajo::cerrar(std::string_view alias) {
    std::string k = clave(alias);
    tablas_.erase(k);
    // Clearing the selection makes actual report that nothing is selected instead of looking up a
    // key that is gone.
    if (seleccionado_ == k) seleccionado_.clear();
}

void AreasTrabajo::cerrar_todas() {
    tablas_.clear();
    seleccionado_.clear();
}

bool AreasTrabajo::abierta(std::string_view alias) const {
    return tablas_.count(clave(alias)) > 0;
}

void AreasTrabajo::seleccionar(std::string_view alias) {
    // Called only for its exception: an unknown alias leaves the previous selection in place.
    tabla(alias);
    seleccionado_ = clave(alias);
}

AreasTrabajo::Area& AreasTrabajo::area(std::string_view alias) {
    auto it = tablas_.find(clave(alias));
    if (it == tablas_.end())
        throw Error(CodigoError::archivo_inexistente,
                    "No hay ninguna tabla abierta con el alias " + std::string(alias) + ".");
    return it->second;
}

Tabla& AreasTrabajo::tabla(std::string_view alias) {
    return *area(alias).tabla;
}

void AreasTrabajo::ordenar(std::string_view alias, std::string_view etiqueta) {
    Area& a = area(alias);
    if (etiqueta.empty()) {
        a.orden.clear();
        return;
    }
    for (const auto& e : a.tabla->etiquetas())
        if (iguales_sin_mayusculas(e, etiqueta)) {
            // Stores the table's own spelling of the tag, not the caller's.
            a.orden = e;
            return;
        }
    throw Error(CodigoError::argumento_invalido, "La tabla del alias " + std::string(alias) +
                                                     " no tiene la etiqueta de índice " +
                                                     std::string(etiqueta) + ".");
}

const std::string& AreasTrabajo::orden(std::string_view alias) {
    return area(alias).orden;
}

void AreasTrabajo::recorrer(std::string_view alias, const std::function<bool(const Registro&)>& f) {
    Area& a = area(alias);
    if (a.orden.empty())
        a.tabla->recorrer(f);
    else
        a.tabla->recorrer_orden(a.orden, f);
}

ResultadoBusqueda AreasTrabajo::buscar(std::string_view alias, const Valor& clave) {
    Area& a = area(alias);
    if (a.orden.empty())
        throw Error(CodigoError::argumento_invalido,
                    "El alias " + std::string(alias) + " no tiene un orden de índice puesto.");
    return a.tabla->buscar(a.orden, clave);
}

Tabla& AreasTrabajo::actual() {
    if (seleccionado_.empty())
        throw Error(CodigoError::archivo_inexistente, "No hay ninguna tabla seleccionada.");
    return tabla(seleccionado_);
}

std::vector<std::string> AreasTrabajo::alias() const {
    std::vector<std::string> v;
    // The map is sorted, so the aliases come out in ascending order and in their lower-case form.
    for (const auto& [k, t] : tablas_)
        v.push_back(k);
    return v;
}

}  // namespace veldra::tablas
