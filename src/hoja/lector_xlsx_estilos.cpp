/*
 * Builds a table with one flag per <xf> of <cellXfs>, saying whether that style shows a date. The
 * formats that the workbook defines are gathered first, because an <xf> names its format only by
 * numFmtId. An id that is not among them is looked up in the integrated list.
 */
#include "lector_xlsx_estilos.h"

#include <charconv>
#include <cstring>
#include <unordered_map>

#include <pugixml.hpp>

#include "lector_error.h"
#include "lector_xml.h"
#include "modelo_fecha.h"

namespace veldra::hoja::lectura {

namespace {

bool entero(const char* a, unsigned& n) {
    if (!a) return false;
    auto r = std::from_chars(a, a + std::strlen(a), n);
    return r.ec == std::errc();
}

}  // namespace

std::vector<bool> leer_estilos_fecha(ZipSeguro& zip, const std::string& parte) {
    pugi::xml_document doc;
    cargar_xml(doc, zip.leer_entera(parte, zip.limites().parte_pequena), zip.archivo(), parte);
    pugi::xml_node raiz = doc.document_element();
    if (!es_elemento(raiz, "styleSheet", EspacioXml::hoja))
        rechazar_danado(zip.archivo(), "la parte «" + parte + "» no es de estilos");

    std::unordered_map<unsigned, bool> propios;  // numFmtId → es de fecha
    pugi::xml_node formatos = hijo(raiz, "numFmts", EspacioXml::hoja);
    for (pugi::xml_node f = formatos.first_child(); f; f = f.next_sibling()) {
        unsigned id;
        const char* codigo = atributo(f, "formatCode");
        // The conversion runs before the map is touched, so id is never used unset. If an id is
        // repeated, the last code wins.
        if (es_elemento(f, "numFmt", EspacioXml::hoja) && entero(atributo(f, "numFmtId"), id) &&
            codigo)
            propios[id] = es_formato_fecha(codigo);
    }
    std::vector<bool> fecha;
    pugi::xml_node xfs = hijo(raiz, "cellXfs", EspacioXml::hoja);
    for (pugi::xml_node x = xfs.first_child(); x; x = x.next_sibling()) {
        if (!es_elemento(x, "xf", EspacioXml::hoja)) continue;
        unsigned id = 0;  // sin numFmtId es General
        // When this fails id stays 0, because from_chars leaves its output unmodified on error.
        entero(atributo(x, "numFmtId"), id);
        auto it = propios.find(id);
        // Each <xf> must add exactly one entry, or later styles would shift against the cells' s
        // index.
        fecha.push_back(it != propios.end() ? it->second : es_formato_integrado_fecha(id));
    }
    return fecha;
}

}  // namespace veldra::hoja::lectura
