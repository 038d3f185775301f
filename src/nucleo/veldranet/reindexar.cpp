/*
 * Rebuilds the indexes of a company's tables in two stages: it opens in exclusive mode each .dbf
 * that has a .cdx beside it, then reindexes them one by one and reports name, tags and records.
 */
#include "nucleo/veldranet/reindexar.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "expresion/claves_indice.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"
#include "tablas/ruta.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

namespace {

bool termina_en(std::string s, const std::string& fin) {
    // The size is tested first because the subtraction would wrap around for a text shorter than
    // the ending.
    return s.size() >= fin.size() &&
           tablas::iguales_sin_mayusculas(s.substr(s.size() - fin.size()), fin);
}

// Las tablas de la carpeta que tienen índice .cdx al lado, en orden de nombre.
std::vector<std::string> tablas_con_indice(const std::string& carpeta) {
    std::vector<std::string> v;
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::string ruta = it->path().string();
        if (!it->is_regular_file(ec) || !termina_en(ruta, ".dbf")) continue;
        if (tablas::resolver_ruta(ruta.substr(0, ruta.size() - 4) + ".cdx")) v.push_back(ruta);
    }
    // A listing cut short by an error must not pass for a complete one, or some indexes would be
    // left out unnoticed.
    if (ec)
        throw Error(CodigoError::archivo_inexistente,
                    "No se puede leer la carpeta de la empresa " + carpeta + ".");
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

std::vector<IndiceRehecho> reindexar_empresa(Sesion& s, const std::string& empresa) {
    auto e = empresa_pedida(s, empresa);
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    op.claves = expresion::compilador_claves();
    // Todas abiertas antes de rehacer ninguna: si VeldraNet tiene una, no se toca nada.
    std::vector<std::unique_ptr<tablas::Tabla>> abiertas;
    for (const auto& ruta : tablas_con_indice(e.carpeta)) {
        try {
            abiertas.push_back(tablas::Tabla::abrir(ruta, op));
        } catch (const Error& x) {
            // Only a table in use gets the message below; other errors go up unchanged, and the
            // tables already opened are released with the vector.
            if (x.codigo() != CodigoError::archivo_en_uso) throw;
            throw Error(CodigoError::archivo_en_uso,
                        "La tabla " + ruta +
                            " está abierta por otro programa (VeldraNet u otro puesto): "
                            "ciérrelo y vuelva a intentarlo. No se rehízo ningún índice.");
        }
    }
    std::vector<IndiceRehecho> hechos;
    // The vector keeps the tables open in exclusive mode until the function returns, so the whole
    // rebuild is covered.
    for (auto& t : abiertas) {
        t->reindexar();
        hechos.push_back({t->nombre(), t->etiquetas().size(), t->total_registros()});
    }
    return hechos;
}

}  // namespace veldra::nucleo
