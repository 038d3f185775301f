/*
 * Turns one part of the template into a pugixml tree, lets elements and attributes be found
 * without regard to their namespace prefix, and prints the tree back as text. A part goes in
 * through analizar_parte and comes out through texto_de; in between, hijo and atributo_local find
 * nodes and insertar_en_orden adds them. Nothing is kept between calls: the caller owns the
 * document, and the nodes returned are handles into it that die with it.
 */
#include "plantilla_xml.h"

#include <cstring>

#include "plantilla_zip.h"

namespace veldra::hoja::escritura {

namespace {

// pugixml may deliver its output in several pieces for one print, so write appends and never
// replaces.
struct EscritorTexto : pugi::xml_writer {
    std::string texto;
    void write(const void* datos, size_t n) override {
        texto.append(static_cast<const char*>(datos), n);
    }
};

}  // namespace

void analizar_parte(const PlantillaZip& plantilla, size_t indice, pugi::xml_document& doc) {
    // load_buffer parses its own copy, so the document outlives this local string.
    std::string datos = plantilla.leer(indice, tope_parte_xml);
    // parse_ws_pcdata_single: un <t> que solo tiene un espacio conserva su espacio.
    pugi::xml_parse_result r = doc.load_buffer(datos.data(), datos.size(),
                                               pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!r || !doc.document_element())
        plantilla.fallar("tiene dañada la parte " + plantilla.entradas()[indice].nombre +
                         " (XML mal formado cerca del byte " + std::to_string(r.offset) + ")");
}

std::string texto_de(const pugi::xml_document& doc) {
    EscritorTexto w;
    // The default parse leaves the XML declaration out of the tree, so it is written by hand here.
    // format_raw adds no indentation or line breaks that could end up inside text.
    w.texto = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) n.print(w, "", pugi::format_raw);
    // The text is a member of w, not a local, so without the move it would be copied.
    return std::move(w.texto);
}

std::string_view nombre_local(const pugi::xml_node& nodo) {
    std::string_view nombre = nodo.name();
    size_t dos_puntos = nombre.find(':');
    return dos_puntos == std::string_view::npos ? nombre : nombre.substr(dos_puntos + 1);
}

std::string prefijo_de(const pugi::xml_node& nodo) {
    std::string_view nombre = nodo.name();
    size_t dos_puntos = nombre.find(':');
    return dos_puntos == std::string_view::npos ? std::string()
                                                : std::string(nombre.substr(0, dos_puntos + 1));
}

pugi::xml_node hijo(const pugi::xml_node& padre, std::string_view local) {
    for (pugi::xml_node n = padre.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && nombre_local(n) == local) return n;
    return {};
}

pugi::xml_attribute atributo_local(const pugi::xml_node& nodo, std::string_view local) {
    for (pugi::xml_attribute a = nodo.first_attribute(); a; a = a.next_attribute()) {
        std::string_view nombre = a.name();
        size_t dos_puntos = nombre.find(':');
        // A declaration such as xmlns:r="..." has the local name "r" and would otherwise answer a
        // search for an attribute called "r".
        if (dos_puntos != std::string_view::npos && nombre.substr(0, dos_puntos) == "xmlns")
            continue;
        if ((dos_puntos == std::string_view::npos ? nombre : nombre.substr(dos_puntos + 1)) ==
            local)
            return a;
    }
    return {};
}

pugi::xml_node insertar_en_orden(pugi::xml_node padre, std::string_view local,
                                 std::span<const std::string_view> orden) {
    auto rango = [&](std::string_view nombre) {
        size_t i = 0;
        for (std::string_view o : orden) {
            if (o == nombre) return i;
            ++i;
        }
        return orden.size();  // lo desconocido se deja donde está, antes de lo nuevo
    };
    const size_t rango_nuevo = rango(local);
    const std::string nombre = prefijo_de(padre) + std::string(local);
    for (pugi::xml_node n = padre.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        size_t r = rango(nombre_local(n));
        // With orden {a, b, c} and children a and c, a new b has rank 1 and goes before c, whose
        // rank is 2. Equal ranks are passed over, so a repeated element lands after its siblings.
        // A local that orden lacks gets the highest rank and is appended.
        if (r != orden.size() && r > rango_nuevo)
            return padre.insert_child_before(nombre.c_str(), n);
    }
    return padre.append_child(nombre.c_str());
}

// The comparison is exact, so "TRUE" and the empty value pugixml gives for a missing attribute
// both count as false. valor must not be null.
bool es_verdadero(const char* valor) {
    return std::strcmp(valor, "1") == 0 || std::strcmp(valor, "true") == 0;
}

}  // namespace veldra::hoja::escritura
