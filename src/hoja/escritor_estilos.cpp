/*
 * Adds derived cell styles to a parsed styles.xml and hands the result back as text. The
 * constructor lists the existing fonts and cell formats in document order, so a position in each
 * vector is the index the sheet uses. derivar works out which requested changes the base format
 * lacks, appends a modified copy and remembers the answer; a missing bold font comes from
 * fuente_negrita in the same way. Existing entries are never reordered, so indices already used in
 * the template stay valid. texto is meant to run after the last derivation, because it writes the
 * final counts.
 */
#include "escritor_estilos.h"

#include <charconv>
#include <cstring>

#include "plantilla_xml.h"

namespace veldra::hoja::escritura {

namespace {

// Orden de los hijos de <styleSheet> y de <xf> según el esquema (CT_Stylesheet, CT_Xf).
constexpr std::string_view orden_hoja_estilos[] = {
    "numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
    "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};
constexpr std::string_view orden_xf[] = {"alignment", "protection", "extLst"};

constexpr uint32_t formato_texto = 49;  // "@", uno de los formatos incorporados

// A missing attribute, text that does not start with a digit, or a number too big for 32 bits
// gives 0, which is also the default index.
uint32_t numero(const pugi::xml_node& n, const char* atributo) {
    const char* v = n.attribute(atributo).value();
    uint32_t r = 0;
    std::from_chars(v, v + std::strlen(v), r);
    return r;
}

void poner(pugi::xml_node n, const char* atributo, const char* valor) {
    pugi::xml_attribute a = n.attribute(atributo);
    if (!a) a = n.append_attribute(atributo);
    a.set_value(valor);
}

std::vector<pugi::xml_node> hijos_llamados(const pugi::xml_node& padre, std::string_view local) {
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node n = padre.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && nombre_local(n) == local) r.push_back(n);
    return r;
}

}  // namespace

EstilosHoja::EstilosHoja(pugi::xml_document doc) : doc_(std::move(doc)) {
    pugi::xml_node raiz = doc_.document_element();
    prefijo_ = prefijo_de(raiz);
    nodo_fuentes_ = hijo(raiz, "fonts");
    // An inserted container has no children, so the block for an empty list below also runs and
    // sets cambiados_.
    if (!nodo_fuentes_) nodo_fuentes_ = insertar_en_orden(raiz, "fonts", orden_hoja_estilos);
    fuentes_ = hijos_llamados(nodo_fuentes_, "font");
    if (fuentes_.empty()) {  // Excel exige al menos una fuente, la 0
        pugi::xml_node f = nodo_fuentes_.append_child((prefijo_ + "font").c_str());
        poner(f.append_child((prefijo_ + "sz").c_str()), "val", "11");
        poner(f.append_child((prefijo_ + "name").c_str()), "val", "Calibri");
        fuentes_.push_back(f);
        cambiados_ = true;
    }
    nodo_formatos_ = hijo(raiz, "cellXfs");
    if (!nodo_formatos_) nodo_formatos_ = insertar_en_orden(raiz, "cellXfs", orden_hoja_estilos);
    formatos_ = hijos_llamados(nodo_formatos_, "xf");
    if (formatos_.empty()) {
        pugi::xml_node xf = nodo_formatos_.append_child((prefijo_ + "xf").c_str());
        for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
            poner(xf, a, "0");
        formatos_.push_back(xf);
        cambiados_ = true;
    }
}

bool EstilosHoja::fuente_es_negrita(uint32_t fuente) const {
    if (fuente >= fuentes_.size()) fuente = 0;
    pugi::xml_node b = hijo(fuentes_[fuente], "b");
    // A b element without val means bold; val="0" switches it off.
    return b && (!b.attribute("val") || es_verdadero(b.attribute("val").value()));
}

uint32_t EstilosHoja::fuente_negrita(uint32_t fuente) {
    // The same fallback to font 0 as in fuente_es_negrita, so both methods judge the same font.
    if (fuente >= fuentes_.size()) fuente = 0;
    auto hallada = fuentes_negritas_.find(fuente);
    if (hallada != fuentes_negritas_.end()) return hallada->second;
    pugi::xml_node copia = nodo_fuentes_.append_copy(fuentes_[fuente]);
    // A font with val="0" still holds a b element; it has to go before the new one is added, or
    // the copy would have two.
    while (pugi::xml_node b = hijo(copia, "b"))
        copia.remove_child(b);
    copia.prepend_child((prefijo_ + "b").c_str());
    fuentes_.push_back(copia);
    uint32_t indice = uint32_t(fuentes_.size() - 1);
    fuentes_negritas_[fuente] = indice;
    return indice;
}

uint32_t EstilosHoja::derivar(uint32_t base, uint8_t cambios) {
    if (base >= formatos_.size()) base = 0;
    if (cambios == sin_cambios) return base;
    // The three low bits hold the changes, which go up to 7: base 5 with desbloqueada gives 40 | 4
    // = 44.
    const uint32_t clave = (base << 3) | cambios;
    auto hallado = derivados_.find(clave);
    if (hallado != derivados_.end()) return hallado->second;

    const pugi::xml_node xf = formatos_[base];
    const uint32_t fuente = numero(xf, "fontId");
    const bool poner_negrita = (cambios & negrita) && !fuente_es_negrita(fuente);
    // Both the number format and quotePrefix must already be there; a format with 49 alone still
    // gets a copy.
    const bool poner_texto =
        (cambios & marca_texto) && !(numero(xf, "numFmtId") == formato_texto &&
                                     es_verdadero(xf.attribute("quotePrefix").value()));
    // Cells are locked by default, so a missing protection element or locked attribute counts as
    // locked.
    pugi::xml_node proteccion = hijo(xf, "protection");
    const bool poner_desbloqueo =
        (cambios & desbloqueada) && !(proteccion && proteccion.attribute("locked") &&
                                      !es_verdadero(proteccion.attribute("locked").value()));

    uint32_t indice = base;
    if (poner_negrita || poner_texto || poner_desbloqueo) {
        // The copy keeps the borders, fills and alignment of the base; the apply attributes set
        // below tell the reader to honour the changed parts.
        pugi::xml_node nuevo = nodo_formatos_.append_copy(xf);
        if (poner_negrita) {
            poner(nuevo, "fontId", std::to_string(fuente_negrita(fuente)).c_str());
            poner(nuevo, "applyFont", "1");
        }
        if (poner_texto) {
            poner(nuevo, "numFmtId", std::to_string(formato_texto).c_str());
            poner(nuevo, "applyNumberFormat", "1");
            poner(nuevo, "quotePrefix", "1");
        }
        if (poner_desbloqueo) {
            pugi::xml_node p = hijo(nuevo, "protection");
            if (!p) p = insertar_en_orden(nuevo, "protection", orden_xf);
            poner(p, "locked", "0");
            poner(nuevo, "applyProtection", "1");
        }
        formatos_.push_back(nuevo);
        indice = uint32_t(formatos_.size() - 1);
        cambiados_ = true;
    }
    // A base that already complied is stored too, so the next request for it is a single lookup.
    derivados_[clave] = indice;
    return indice;
}

std::string EstilosHoja::texto() {
    poner(nodo_fuentes_, "count", std::to_string(fuentes_.size()).c_str());
    poner(nodo_formatos_, "count", std::to_string(formatos_.size()).c_str());
    return texto_de(doc_);
}

}  // namespace veldra::hoja::escritura
