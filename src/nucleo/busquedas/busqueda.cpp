#include "nucleo/busquedas/busqueda.h"

#include <algorithm>

#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/error.h"

namespace veldra::nucleo {

tablas::Tabla& tabla_de_busqueda(Sesion& s, const std::string& alias) {
    if (!s.areas.abierta(alias))
        throw Error(
            CodigoError::archivo_inexistente,
            "La búsqueda necesita la tabla abierta con el alias «" + alias + "», y no hay ninguna.",
            "busqueda");
    return s.areas.tabla(alias);
}

Busqueda::Busqueda(Sesion& s, std::string_view cadena, ClaseBusqueda clase)
    : s_(s), clase_(clase), p_(leer_parametros(cadena)) {
    exigir_parametros(p_);
    p_.alias = std::string(recortar(p_.alias));
    tablas::Tabla& tabla = tabla_de_busqueda(s, p_.alias);
    lista_.emplace(tabla, p_.alias, p_, &s.variables());
    // La copia de trabajo solo lleva los campos listados: el de retorno tiene que estar.
    const auto& campos = lista_->campos();
    if (std::find(campos.begin(), campos.end(), lista_->campo_retorno()) == campos.end())
        throw Error(CodigoError::campo_inexistente,
                    "El campo de <RETORNO> «" + p_.retorno + "» no está entre los de <CAMPOS> (" +
                        p_.campos + ").",
                    "busqueda");
    columnas_ =
        columnas_busqueda(clase == ClaseBusqueda::buscar3 ? Rejilla::buscar3 : Rejilla::busca, p_,
                          tabla, campos, s.g.xpic1);
    filas_ = lista_->listar({});
}

Busqueda::~Busqueda() {
    try {
        if (abierta()) cerrar();
    } catch (...) {
        // Un destructor no lanza; cerrar un alias no tiene más que fallar.
    }
}

void Busqueda::buscar(std::string_view escrito) {
    if (!abierta()) return;
    filas_ = lista_->listar(escrito);
}

Pulsacion Busqueda::pulsar(size_t fila) {
    if (!abierta() || fila >= filas_.size()) return Pulsacion::nada;
    const std::string& valor = filas_[fila].retorno;
    // Sin nada elegido (retorno vacío) la pulsación elige; sobre lo elegido, confirma.
    if (!retorno_.empty() && valor == retorno_) return Pulsacion::confirmada;
    retorno_ = valor;
    return Pulsacion::elegida;
}

std::string Busqueda::cerrar() {
    if (!abierta()) return retorno_;
    lista_.reset();  // sus expresiones apuntan a la tabla de origen
    filas_.clear();
    if (clase_ == ClaseBusqueda::buscar3)
        f_cerrar(s_, p_.alias);
    else if (s_.areas.abierta(p_.alias))
        s_.areas.seleccionar(p_.alias);
    return retorno_;
}

}  // namespace veldra::nucleo
