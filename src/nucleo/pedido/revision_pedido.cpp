/*
 * Gathers the order plan and any earlier order from the same sheet into one RevisionPedido, then
 * turns it into rows and sentences for display. The lists and summaries read only that structure,
 * so they all describe the same plan. Titles and rows of each list are built by separate
 * functions, and a column added or moved in one has to change in the other.
 */
#include "nucleo/pedido/revision_pedido.h"

#include <cmath>
#include <map>

#include "nucleo/comun/texto.h"
#include "nucleo/controles/formas_reglas.h"
#include "tablas/valor.h"

namespace veldra::nucleo {

namespace {

constexpr const char* mascara_dinero = "999,999,999,999.99";
constexpr const char* mascara_cantidad = "999,999,999,999";
constexpr const char* mascara_conteo = "99,999";
constexpr const char* mascara_conteo_ancha = "999,999,999,999";

std::string con_mascara(double v, const char* mascara) {
    return std::string(recortar(texto_celda(tablas::Valor(v), mascara)));
}

std::string codigo(const std::string& item) {
    return std::string(recortar_derecha(item));
}

}  // namespace

RevisionPedido revisar_pedido(Sesion& s, const DatosPedido& d, const std::string& nombre_cliente) {
    RevisionPedido r;
    r.empresa = d.empresa;
    r.cliente = d.cliente;
    r.nombre_cliente = nombre_cliente;
    r.plan = planear_pedido(s, d);
    // With repetir set the search is skipped, so an empty pedido_anterior then does not mean that
    // the sheet gave no order.
    if (!d.repetir) r.pedido_anterior = pedido_anterior_de_hoja(s, d.empresa, d.hoja);
    return r;
}

std::string texto_cantidad(double v) {
    // Whole quantities drop the decimals: 1200 gives "1,200", while 2.5 goes through the money
    // mask and gives "2.50".
    if (v == std::floor(v)) return con_mascara(v, mascara_cantidad);
    return con_mascara(v, mascara_dinero);
}

std::string texto_dinero(double v) {
    return con_mascara(v, mascara_dinero);
}

std::string texto_conteo(long n) {
    std::string t = con_mascara(double(n), mascara_conteo);
    // An asterisk marks a number too wide for its mask. 123456 does not fit in 99,999, so it is
    // formatted again with the wide mask and gives "123,456".
    if (t.find('*') != std::string::npos) t = con_mascara(double(n), mascara_conteo_ancha);
    return t;
}

std::vector<std::string> titulos_renglones() {
    return {"Código", "Descripción", "Cantidad", "Precio", "Total"};
}

FilasTexto filas_renglones(const RevisionPedido& r) {
    FilasTexto f;
    for (const auto& l : r.plan.renglones)
        f.push_back({codigo(l.item), l.descrip, texto_cantidad(l.cantidad), texto_dinero(l.precio),
                     texto_dinero(l.tot_ren)});
    return f;
}

std::vector<std::string> titulos_omitidas() {
    return {"Fila", "Código", "Cantidad", "Motivo"};
}

FilasTexto filas_omitidas(const RevisionPedido& r) {
    FilasTexto f;
    for (const auto& o : r.plan.omitidas)
        f.push_back({std::to_string(o.fila), o.codigo, texto_cantidad(o.cantidad), o.motivo});
    return f;
}

std::vector<std::string> titulos_diferencias(const RevisionPedido& r) {
    std::string lista = r.plan.lista ? std::string("Precio Lista ") + r.plan.lista : "Precio Lista";
    return {"Fila", "Código", "Descripción", "Precio en la Hoja", lista};
}

FilasTexto filas_diferencias(const RevisionPedido& r) {
    // Differences carry no description, so it is looked up by sheet row. The pointers refer to
    // lines inside r, which outlives the map.
    std::map<uint32_t, const RenglonPedido*> por_fila;
    for (const auto& l : r.plan.renglones)
        por_fila[l.fila] = &l;
    FilasTexto f;
    for (const auto& d : r.plan.diferencias) {
        auto it = por_fila.find(d.fila);
        f.push_back({std::to_string(d.fila), codigo(d.item),
                     it == por_fila.end() ? std::string() : it->second->descrip,
                     texto_dinero(d.precio_hoja), texto_dinero(d.precio_lista)});
    }
    return f;
}

std::string resumen_renglones(const RevisionPedido& r) {
    const size_t n = r.plan.renglones.size();
    return "Renglones del pedido: " + std::to_string(n) +
           "     Total: " + texto_dinero(r.plan.total);
}

std::string resumen_omitidas(const RevisionPedido& r) {
    if (r.plan.omitidas.empty()) return "Todas las filas con pedido entran en el pedido.";
    return "Filas de la hoja que no entran en el pedido: " + std::to_string(r.plan.omitidas.size());
}

std::string resumen_diferencias(const RevisionPedido& r) {
    // This case goes first: with no list, an empty set of differences would otherwise read as all
    // prices matching.
    if (!r.plan.lista) return "Ningún precio de la hoja coincide con una lista de la empresa.";
    std::string lista(1, r.plan.lista);
    if (r.plan.diferencias.empty())
        return "Todos los precios son los de la lista " + lista + " actual de la empresa.";
    return "Precios distintos de la lista " + lista +
           " actual de la empresa: " + std::to_string(r.plan.diferencias.size());
}

std::string pregunta_segundo_pedido(const RevisionPedido& r) {
    std::string t =
        "Esta hoja ya generó el pedido " + r.pedido_anterior + " de la empresa " + r.empresa;
    // A company name that ends in a full stop, as in "S.A.", does not get a second one.
    if (t.back() != '.') t += '.';
    return t + " ¿Desea crear un segundo pedido con ella?";
}

}  // namespace veldra::nucleo
