// Lo que repara el índice de una tabla sin tocar sus datos: las claves de unos registros que
// faltan en él (un proceso muerto entre escribir un registro y su clave) y el índice entero
// rehecho desde la tabla.

#include <set>
#include <string>
#include <utility>

#include "error.h"
#include "indice_tabla.h"
#include "pagina_cdx.h"
#include "tabla.h"

namespace veldra::tablas {

void Tabla::reparar_claves(const std::vector<uint32_t>& registros) {
    comprobar_escritura("reparar el índice");
    if (!con_indice() || !indice_->archivo || registros.empty()) return;
    ArchivoCdx& cdx = *indice_->archivo;
    auto& lista = cdx.etiquetas();
    const uint32_t total = total_registros();
    const std::set<uint32_t> suyos(registros.begin(), registros.end());
    // Lo que cada etiqueta ya tiene de esos registros, leído por la cadena de hojas, que es
    // lo que recorre quien lee en orden: una clave que ya está no se pone otra vez, ni
    // aunque un árbol a medio escribir no la deje encontrar bajando desde la raíz.
    std::vector<std::set<std::pair<std::string, uint32_t>>> presentes(indice_->etiquetas.size());
    for (size_t k = 0; k < indice_->etiquetas.size(); ++k)
        cdx.recorrer(lista[indice_->etiquetas[k].posicion], false, [&](const EntradaCdx& x) {
            if (suyos.count(x.registro)) presentes[k].emplace(x.clave, x.registro);
            return true;
        });
    std::vector<uint8_t> reg(cab_.largo_registro);
    cdx.comenzar();
    try {
        for (uint32_t n : suyos) {
            if (n < 1 || n > total) continue;
            dbf_->leer_exacto(posicion(n), reg.data(), reg.size());
            Claves c = claves_de(reg.data(), n);
            for (size_t k = 0; k < indice_->etiquetas.size(); ++k) {
                if (!c[k] || presentes[k].count({*c[k], n})) continue;
                const EtiquetaCdx& e = lista[indice_->etiquetas[k].posicion];
                if (e.unica()) {
                    auto p = cdx.primera_desde(e, *c[k]);
                    if (p && p->clave == *c[k]) continue;
                }
                cdx.insertar(e, *c[k], n);
            }
        }
        cdx.confirmar(op_.sincronizar);
    } catch (...) {
        cdx.descartar();
        throw;
    }
}

void Tabla::comprobar_indice() {
    if (!con_indice() || !indice_->archivo || !indice_->motivo.empty()) return;
    ArchivoCdx& cdx = *indice_->archivo;
    const uint32_t total = total_registros();
    // Los árboles son poco profundos: 32 niveles no los alcanza ningún índice sano.
    constexpr int niveles = 32;
    for (const auto& e : cdx.etiquetas()) {
        for (bool derecha : {false, true}) {
            uint32_t d = e.raiz;
            for (int nivel = 0;; ++nivel) {
                if (nivel > niveles)
                    throw indice_danado(cdx.nombre(),
                                        "la etiqueta " + e.nombre + " tiene un árbol sin fondo");
                NodoCdx n = cdx.leer_nodo(e, d);
                if (n.hoja()) {
                    for (const auto& x : n.entradas)
                        if (x.registro < 1 || x.registro > total)
                            throw indice_danado(cdx.nombre(),
                                                "la etiqueta " + e.nombre +
                                                    " tiene una entrada del registro " +
                                                    std::to_string(x.registro) + " y la tabla " +
                                                    nombre_ + " tiene " + std::to_string(total));
                    break;
                }
                if (n.entradas.empty())
                    throw indice_danado(cdx.nombre(), "la etiqueta " + e.nombre +
                                                          " tiene una página interior vacía");
                d = derecha ? n.entradas.back().hijo : n.entradas.front().hijo;
            }
        }
    }
}

void Tabla::reindexar() {
    if (solo_lectura_)
        throw Error(CodigoError::solo_lectura, "No se puede rehacer el índice de la tabla " +
                                                   nombre_ + ": es de solo lectura.");
    if (!op_.exclusivo)
        throw Error(CodigoError::archivo_en_uso, "Para rehacer el índice de la tabla " + nombre_ +
                                                     " hay que abrirla en modo exclusivo.");
    if (!con_indice() || !indice_->archivo)
        throw Error(
            CodigoError::argumento_invalido,
            "La tabla " + nombre_ + " no tiene un índice estructural que se pueda " + "rehacer" +
                (indice_ && !indice_->motivo.empty() ? ": " + indice_->motivo : std::string()) +
                ".");
    reconstruir_indice();
}

}  // namespace veldra::tablas
