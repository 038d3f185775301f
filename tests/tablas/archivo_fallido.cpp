/*
 * Charges each write against a byte budget before passing it to the in-memory file.
 */
#include "archivo_fallido.h"

namespace veldra::tablas {

void ArchivoFallido::escribir(uint64_t posicion, const void* origen, size_t n) {
    if (n > restante_) {
        fallo_ = true;
        // Later non-empty writes fail too, even ones that would have fitted.
        restante_ = 0;
        throw Error(CodigoError::escritura,
                    "Error escribiendo el archivo fallido: no queda espacio en el disco.");
    }
    restante_ -= n;
    ArchivoMemoria::escribir(posicion, origen, n);
}

}  // namespace veldra::tablas
