#include "areas_trabajo.h"

#include "error.h"

namespace veldra::tablas {

std::string AreasTrabajo::clave(std::string_view alias) {
    std::string s(alias);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

Tabla& AreasTrabajo::abrir(const std::string& ruta, const std::string& alias,
                           const OpcionesApertura& op) {
    return poner(alias, Tabla::abrir(ruta, op));
}

Tabla& AreasTrabajo::poner(const std::string& alias, std::unique_ptr<Tabla> tabla,
                           bool seleccionar) {
    std::string k = clave(alias);
    if (k.empty()) throw Error(CodigoError::argumento_invalido, "Falta el alias de la tabla.");
    if (tablas_.count(k))
        throw Error(CodigoError::archivo_en_uso, "El alias " + alias + " ya está en uso.");
    Tabla& t = *tabla;
    tablas_[k] = std::move(tabla);
    if (seleccionar) seleccionado_ = k;
    return t;
}

void AreasTrabajo::cerrar(std::string_view alias) {
    std::string k = clave(alias);
    tablas_.erase(k);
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
    tabla(alias);
    seleccionado_ = clave(alias);
}

Tabla& AreasTrabajo::tabla(std::string_view alias) {
    auto it = tablas_.find(clave(alias));
    if (it == tablas_.end())
        throw Error(CodigoError::archivo_inexistente,
                    "No hay ninguna tabla abierta con el alias " + std::string(alias) + ".");
    return *it->second;
}

Tabla& AreasTrabajo::actual() {
    if (seleccionado_.empty())
        throw Error(CodigoError::archivo_inexistente, "No hay ninguna tabla seleccionada.");
    return tabla(seleccionado_);
}

std::vector<std::string> AreasTrabajo::alias() const {
    std::vector<std::string> v;
    for (const auto& [k, t] : tablas_)
        v.push_back(k);
    return v;
}

}  // namespace veldra::tablas
