// Lo que repara el índice de una tabla sin tocar sus datos: las claves de unos registros que
// faltan en él (un proceso muerto entre escribir un registro y su clave) y el índice entero
// rehecho desde la tabla.

#include "error.h"
#include "indice_tabla.h"
#include "tabla.h"

namespace veldra::tablas {

void Tabla::reparar_claves(const std::vector<uint32_t>& registros) {
    comprobar_escritura("reparar el índice");
    if (!con_indice() || !indice_->archivo || registros.empty()) return;
    ArchivoCdx& cdx = *indice_->archivo;
    auto& lista = cdx.etiquetas();
    uint32_t total = total_registros();
    std::vector<uint8_t> reg(cab_.largo_registro);
    cdx.comenzar();
    try {
        for (uint32_t n : registros) {
            if (n < 1 || n > total) continue;
            dbf_->leer_exacto(posicion(n), reg.data(), reg.size());
            Claves c = claves_de(reg.data(), n);
            for (size_t k = 0; k < indice_->etiquetas.size(); ++k) {
                if (!c[k]) continue;
                const EtiquetaCdx& e = lista[indice_->etiquetas[k].posicion];
                // Quitarla y ponerla deja una sola entrada, estuviera o no.
                cdx.quitar(e, *c[k], n);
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

void Tabla::reindexar() {
    if (solo_lectura_)
        throw Error(CodigoError::solo_lectura, "No se puede rehacer el índice de la tabla " +
                                                   nombre_ + ": es de solo lectura.");
    if (!op_.exclusivo)
        throw Error(CodigoError::archivo_en_uso, "Para rehacer el índice de la tabla " + nombre_ +
                                                     " hay que abrirla en modo exclusivo.");
    if (!con_indice() || !indice_->archivo)
        throw Error(CodigoError::argumento_invalido,
                    "La tabla " + nombre_ + " no tiene un índice estructural que rehacer.");
    reconstruir_indice();
}

}  // namespace veldra::tablas
