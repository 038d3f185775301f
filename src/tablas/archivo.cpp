/*
 * Turns a short read into an Error that names the file and the position, so callers of leer_exacto
 * need not check any count.
 */
#include "archivo.h"

#include "error.h"

namespace veldra::tablas {

void Archivo::leer_exacto(uint64_t posicion, void* destino, size_t n) {
    if (leer(posicion, destino, n) != n)
        throw Error(CodigoError::no_es_tabla, "El archivo " + nombre() +
                                                  " está truncado: faltan datos en la posición " +
                                                  std::to_string(posicion) + ".");
}

}  // namespace veldra::tablas
