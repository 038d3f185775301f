#include "nucleo/busquedas/seleccion_tablas.h"

#include <filesystem>

#include "expresion/consulta.h"
#include "tablas/error.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace {

namespace fs = std::filesystem;

// Nadie más las usa: se abren en exclusiva (la vista se vacía en cada búsqueda) y sin
// sincronizar cada escritura.
tablas::OpcionesApertura apertura_trabajo() {
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    op.sincronizar = false;
    return op;
}

// Borra la tabla anterior de ese nombre con su memo y su índice, escritos como sea.
std::string preparar_ruta(Sesion& s, const std::string& alias) {
    std::string base = s.en_trabajo(alias);
    for (const char* ext : {".dbf", ".fpt", ".dbt", ".cdx"}) {
        // Puede haber varias que solo difieran en mayúsculas; cada vuelta quita una.
        for (int vuelta = 0; vuelta < 8; ++vuelta) {
            auto r = tablas::resolver_ruta(base + ext);
            if (!r) break;
            std::error_code ec;
            if (!fs::remove(*r, ec) || ec)
                throw Error(CodigoError::acceso_denegado,
                            "No se puede reemplazar la tabla de trabajo " + *r + ": " +
                                texto_error_sistema(ec) + ".",
                            "seleccionar");
        }
    }
    return base + ".dbf";
}

template <typename F>
std::unique_ptr<tablas::Tabla> creando(const std::string& ruta, F&& f) {
    try {
        return f();
    } catch (const Error& e) {
        throw Error(e.codigo(), "No se pudo crear la tabla de trabajo " + ruta + ": " + e.what(),
                    "seleccionar");
    }
}

}  // namespace

std::unique_ptr<tablas::Tabla> crear_tabla_completa(Sesion& s, tablas::Tabla& origen,
                                                    const std::string& alias_origen,
                                                    const std::string& alias) {
    std::string ruta = preparar_ruta(s, alias);
    expresion::Consulta c;
    for (const auto& campo : origen.campos())
        c.columnas.push_back({campo.nombre, campo.nombre});
    c.columnas.push_back({campo_tocado, ".F."});
    expresion::EntornoConsulta e;
    e.alias = alias_origen;
    return creando(ruta, [&] {
        return expresion::seleccionar_en_tabla(origen, c, ruta, e, apertura_trabajo());
    });
}

std::unique_ptr<tablas::Tabla> crear_tabla_vista(Sesion& s, const tablas::Tabla& completa,
                                                 const std::string& alias) {
    std::string ruta = preparar_ruta(s, alias);
    std::vector<tablas::DefinicionCampo> campos;
    for (const auto& c : completa.campos()) {
        tablas::DefinicionCampo d;
        d.nombre = c.nombre;
        d.tipo = c.tipo;
        d.ancho = c.ancho;
        d.decimales = c.decimales;
        d.nulable = c.nulable();
        d.binario = (c.banderas & tablas::campo_binario) != 0;
        campos.push_back(d);
    }
    // Un número de registro: N(10,0), como el que da RECNO() en una consulta.
    campos.push_back({campo_registro, 'N', 10, 0});
    tablas::OpcionesCreacion oc;
    oc.pagina_codigos = completa.pagina_codigos();
    return creando(ruta,
                   [&] { return tablas::Tabla::crear(ruta, campos, oc, apertura_trabajo()); });
}

}  // namespace veldra::nucleo
