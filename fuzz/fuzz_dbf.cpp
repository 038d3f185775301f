// El lector de tablas con su memo: se abre la tabla sobre dos búferes en memoria y se leen
// todos los campos de todos los registros. Un veldra::Error es un rechazo correcto; cualquier
// otra excepción, una lectura fuera de los búferes o un comportamiento indefinido es un fallo.
//
// La entrada: 4 bytes (little-endian) con el largo del .dbf, el .dbf y, lo que quede, el memo
// (.fpt o .dbt según la versión; sin memo si no queda nada).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tablas/archivo_memoria.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

using namespace veldra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    if (tamano < 4) return 0;
    std::size_t largo_dbf = std::size_t(datos[0]) | std::size_t(datos[1]) << 8 |
                            std::size_t(datos[2]) << 16 | std::size_t(datos[3]) << 24;
    datos += 4;
    tamano -= 4;
    if (largo_dbf > tamano) largo_dbf = tamano;
    std::vector<std::uint8_t> dbf(datos, datos + largo_dbf);
    std::vector<std::uint8_t> memo(datos + largo_dbf, datos + tamano);
    tablas::OpcionesApertura op;
    op.solo_lectura = true;
    op.espera_bloqueo = std::chrono::milliseconds(0);
    try {
        auto a_dbf = std::make_unique<tablas::ArchivoMemoria>("fuzz.dbf", std::move(dbf), true);
        std::unique_ptr<tablas::Archivo> a_memo;
        if (!memo.empty())
            a_memo = std::make_unique<tablas::ArchivoMemoria>("fuzz.fpt", std::move(memo), true);
        auto t = tablas::Tabla::abrir(std::move(a_dbf), std::move(a_memo), op);
        const int campos = int(t->campos().size());
        t->total_registros();
        t->recorrer([&](const tablas::Registro& r) {
            for (int i = 0; i < campos; ++i) {
                try {
                    (void)r.valor(i);
                } catch (const Error&) {
                    // un campo roto no impide leer los demás
                }
            }
            return true;
        });
    } catch (const Error&) {
    }
    return 0;
}
