/*
 * Finds the .rels part that belongs to a part, reads its relationships and turns each internal
 * target into a plain part name within the zip. Targets pass through percent decoding, joining
 * with the source folder and removal of dot segments, so the names can be used directly to open
 * parts. The search functions then pick a relationship from the resulting list by class or by id.
 */
#include "lector_xlsx_paquete.h"

#include <pugixml.hpp>

#include "lector_error.h"
#include "lector_xml.h"

namespace veldra::hoja::lectura {

namespace {

// Bases de los tipos de relación: transicional, estricta y las propias de Microsoft (hojas
// de macros).
constexpr std::string_view bases_tipo[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/",
    "http://purl.oclc.org/ooxml/officeDocument/relationships/",
    "http://schemas.microsoft.com/office/2006/relationships/",
};

// Strips whichever base matches, so the transitional and strict ".../relationships/worksheet" both
// give "worksheet". An unknown base gives an empty class, and the relationship can still be found
// by id.
std::string clase_de(std::string_view tipo) {
    for (std::string_view b : bases_tipo)
        if (tipo.substr(0, b.size()) == b) return std::string(tipo.substr(b.size()));
    return {};
}

int hexadecimal(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Los destinos son URI: "%20" es un espacio en el nombre de la parte.
std::string sin_porcentajes(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        int a, b;
        // The length test comes first, so a cut "%2" at the end is copied as it stands. For "%20"
        // a is 2 and b is 0, giving 2 * 16 + 0 = 32, a space.
        if (s[i] == '%' && i + 2 < s.size() && (a = hexadecimal(s[i + 1])) >= 0 &&
            (b = hexadecimal(s[i + 2])) >= 0) {
            r += char(a * 16 + b);
            i += 2;
        } else {
            r += s[i] == '\\' ? '/' : s[i];  // hay quien escribe rutas de Windows
        }
    }
    return r;
}

}  // namespace

std::string resolver_destino(std::string_view origen, std::string_view destino) {
    std::string d = sin_porcentajes(destino);
    std::string camino;
    if (!d.empty() && d[0] == '/') {
        camino = d.substr(1);
    } else {
        // The folder keeps its slash: "xl/workbook.xml" gives "xl/". A source without a slash, or
        // the empty one of the package, adds nothing.
        std::size_t barra = origen.rfind('/');
        camino = (barra == std::string_view::npos ? std::string()
                                                  : std::string(origen.substr(0, barra + 1))) +
                 d;
    }
    // Quita los "." y aplica los "..": "xl/worksheets/../styles.xml" es "xl/styles.xml".
    std::vector<std::string> tramos;
    std::size_t i = 0;
    while (i <= camino.size()) {
        std::size_t fin = camino.find('/', i);
        if (fin == std::string::npos) fin = camino.size();
        std::string t = camino.substr(i, fin - i);
        // A ".." with nothing left to remove is dropped, so the result never climbs above the root
        // of the zip: "../../a.xml" from "xl/b.xml" is "a.xml".
        if (t == "..") {
            if (!tramos.empty()) tramos.pop_back();
        } else if (!t.empty() && t != ".") {
            tramos.push_back(std::move(t));
        }
        i = fin + 1;
    }
    std::string r;
    for (const auto& t : tramos) {
        if (!r.empty()) r += '/';
        r += t;
    }
    return r;
}

std::vector<Relacion> leer_relaciones(ZipSeguro& zip, std::string_view origen) {
    std::size_t barra = origen.rfind('/');
    std::string carpeta =
        barra == std::string_view::npos ? std::string() : std::string(origen.substr(0, barra + 1));
    std::string nombre =
        std::string(barra == std::string_view::npos ? origen : origen.substr(barra + 1));
    // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels"; for the empty source it is
    // "_rels/.rels".
    std::string parte = carpeta + "_rels/" + nombre + ".rels";
    std::vector<Relacion> rels;
    if (!zip.existe(parte)) return rels;

    pugi::xml_document doc;
    cargar_xml(doc, zip.leer_entera(parte, zip.limites().parte_pequena), zip.archivo(), parte);
    pugi::xml_node raiz = doc.document_element();
    if (!es_elemento(raiz, "Relationships", EspacioXml::relaciones_paquete))
        rechazar_danado(zip.archivo(), "la parte «" + parte + "» no es de relaciones");
    for (pugi::xml_node n = raiz.first_child(); n; n = n.next_sibling()) {
        if (!es_elemento(n, "Relationship", EspacioXml::relaciones_paquete)) continue;
        const char* id = atributo(n, "Id");
        const char* tipo = atributo(n, "Type");
        const char* destino = atributo(n, "Target");
        if (!id || !tipo || !destino) continue;
        Relacion r;
        r.id = id;
        r.clase = clase_de(tipo);
        const char* modo = atributo(n, "TargetMode");
        r.externa = modo && std::string_view(modo) == "External";
        // An external target is not a path in the zip, so it is kept exactly as written.
        r.destino = r.externa ? destino : resolver_destino(origen, destino);
        rels.push_back(std::move(r));
    }
    return rels;
}

// The pointer refers to an element of rels, so it is valid only while that vector lives and is not
// modified. External relationships are passed over.
const Relacion* buscar_clase(const std::vector<Relacion>& rels, std::string_view clase) {
    for (const auto& r : rels)
        if (!r.externa && r.clase == clase) return &r;
    return nullptr;
}

// Unlike the search by class, this also returns external relationships, so the caller has to look
// at externa before treating destino as a part.
const Relacion* buscar_id(const std::vector<Relacion>& rels, std::string_view id) {
    for (const auto& r : rels)
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace veldra::hoja::lectura
