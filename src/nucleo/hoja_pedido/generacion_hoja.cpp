/*
 * Copies an open work table into the order-sheet template, one row per record, and returns the
 * path written. Titles and cells both follow the table's field order, which is what keeps each
 * value under its heading.
 */
#include "nucleo/hoja_pedido/generacion_hoja.h"

#include "hoja/escritor_hoja.h"
#include "nucleo/comun/texto.h"
#include "nucleo/hoja_pedido/generacion_salida.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

constexpr const char* plantilla_pedido = "plantilla/pedidox.xlsx";

hoja::ValorCelda celda_de(const tablas::Valor& v) {
    if (v.es_texto()) return v.texto();  // el escritor recorta y reconoce el apóstrofo
    if (v.es_numero()) return v.numero();
    return hoja::SinValor{};
}

}  // namespace

std::string p_crear_excel(Sesion& s, const std::string& destino, const std::string& alias) {
    return p_crear_excel(s, destino, alias, s.interfaz);
}

std::string p_crear_excel(Sesion& s, const std::string& destino, const std::string& alias,
                          Interfaz& avance) {
    // An empty path means the template was not found; this is checked before the selected alias
    // changes.
    std::string plantilla = s.recurso(plantilla_pedido);
    if (plantilla.empty())
        throw Error(CodigoError::archivo_inexistente,
                    std::string("No se encuentra la plantilla de la hoja de pedido (") +
                        plantilla_pedido + ").",
                    "p_crear_excel");
    auto& t = s.areas.tabla(alias);
    s.areas.seleccionar(alias);
    std::vector<std::string> titulos;
    for (const auto& c : t.campos())
        titulos.push_back(mayusculas(c.nombre));
    hoja::EscritorHoja escritor(plantilla, s.en_trabajo(destino), titulos);

    const long total = long(t.total_registros());
    const bool informar = total > paso_progreso;
    const std::string que = "Generando Datos de la Hoja de Cálculo...";
    if (informar) avance.progreso(que, 0, total);
    // One row buffer serves the whole table; every cell is reassigned for each record, so nothing
    // carries over from the previous one.
    std::vector<hoja::ValorCelda> fila(titulos.size());
    long hechas = 0;
    t.recorrer([&](const tablas::Registro& r) {
        for (size_t k = 0; k < fila.size(); ++k)
            fila[k] = celda_de(r.valor(int(k)));
        escritor.agregar_fila(fila);
        // Records are counted only when progress is reported. If the step were 100, 250 records
        // would report at 100 and 200.
        if (informar && ++hechas % paso_progreso == 0) avance.progreso(que, hechas, total);
        return true;
    });
    std::string ruta = escritor.guardar();
    // Full progress is reported only after saving, so the bar does not complete before the file is
    // written.
    if (informar) avance.progreso(que, total, total);
    return ruta;
}

}  // namespace veldra::nucleo
