/*
 * Reads XML parts by two routes: expat, fed in chunks by AnalizadorExpat, and pugixml trees that
 * cargar_xml loads whole. Both identify elements by namespace URI and local name, so the prefix a
 * producer picks doesn't matter, and both end that test in es_espacio. A DOCTYPE is rejected on
 * either route. On the expat route a handler's failure is stored, the parser is stopped, and the
 * error is raised only after expat has returned.
 */
#include "lector_xml.h"

#include <cstring>

#include "lector_anticipada.h"
#include "lector_error.h"

namespace veldra::hoja::lectura {

namespace {

struct Uris {
    std::string_view transicional, estricto;
};

// The package relationships case leaves the switch for the shared return, so each path yields two
// non-empty URIs and an empty URI matches no space.
Uris uris(EspacioXml e) {
    switch (e) {
        case EspacioXml::hoja:
            return {"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                    "http://purl.oclc.org/ooxml/spreadsheetml/main"};
        case EspacioXml::relaciones_documento:
            return {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                    "http://purl.oclc.org/ooxml/officeDocument/relationships"};
        case EspacioXml::ajustes_odf:
            return {"urn:oasis:names:tc:opendocument:xmlns:config:1.0",
                    "urn:oasis:names:tc:opendocument:xmlns:config:1.0"};
        case EspacioXml::relaciones_paquete:
            break;
    }
    // Las relaciones del paquete (OPC) son las mismas en los dos.
    return {"http://schemas.openxmlformats.org/package/2006/relationships",
            "http://schemas.openxmlformats.org/package/2006/relationships"};
}

constexpr std::size_t trozo_xml = 256 * 1024;
// Desde este tamaño (el que dice el zip) la parte se descomprime en otro hilo.
constexpr std::uint64_t parte_que_se_anticipa = 1024 * 1024;

// El URI al que está ligado `prefijo` ("" es el espacio por omisión) en n o sus antepasados.
std::string_view uri_de(pugi::xml_node n, std::string_view prefijo) {
    std::string clave = prefijo.empty() ? "xmlns" : "xmlns:" + std::string(prefijo);
    // Starts at n itself, so the nearest declaration wins. An xmlns="" also ends the walk and
    // gives an empty URI. The view points into the document's memory.
    for (; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(clave.c_str())) return a.value();
    return {};
}

std::string_view prefijo_de(const char* nombre) {
    const char* dos_puntos = std::strchr(nombre, ':');
    return dos_puntos ? std::string_view(nombre, std::size_t(dos_puntos - nombre))
                      : std::string_view();
}

}  // namespace

bool es_espacio(std::string_view uri, EspacioXml espacio) {
    Uris u = uris(espacio);
    return uri == u.transicional || uri == u.estricto;
}

// With `espacios`, expat reports names as "URI local", the form local_en splits. The user data is
// a ManejadorExpat*, so callbacks must cast back to that type, and the handler must outlive the
// parsing.
AnalizadorExpat::AnalizadorExpat(std::string archivo, ManejadorExpat& manejador, bool espacios)
    : archivo_(std::move(archivo)),
      p_(espacios ? XML_ParserCreateNS(nullptr, ' ') : XML_ParserCreate(nullptr)) {
    if (!p_) throw std::bad_alloc();
    manejador.analizador = this;
    XML_SetUserData(p_, &manejador);
    XML_SetStartDoctypeDeclHandler(p_, &AnalizadorExpat::al_doctype);
}

AnalizadorExpat::~AnalizadorExpat() {
    XML_ParserFree(p_);
}

// Runs inside expat's C code, so it leaves a flag instead of throwing. XML_FALSE makes the stop
// final: the parse call fails and analizar reads the flag.
void AnalizadorExpat::al_doctype(void* yo, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    AnalizadorExpat* a = static_cast<ManejadorExpat*>(yo)->analizador;
    a->doctype_ = true;
    XML_StopParser(a->p_, XML_FALSE);
}

// Call it from a catch block, since outside one there is no current exception to keep. The first
// is kept because expat may still call some handlers after a stop.
void AnalizadorExpat::detener() {
    if (!excepcion_) excepcion_ = std::current_exception();
    XML_StopParser(p_, XML_FALSE);
}

bool AnalizadorExpat::analizar_sin_fallo(ZipSeguro::Lectura& entrada) {
    if (entrada.tamano_declarado() > parte_que_se_anticipa) {
        LecturaAnticipada anticipada(entrada);
        for (;;) {
            std::string_view t = anticipada.siguiente();
            // The empty chunk goes to expat too, as the final call: that is when a root left
            // unclosed shows up as an error.
            if (XML_Parse(p_, t.data(), int(t.size()), t.empty()) != XML_STATUS_OK) return false;
            if (t.empty()) return true;
        }
    }
    for (;;) {
        // Decompresses straight into expat's own buffer, which saves a copy.
        void* b = XML_GetBuffer(p_, int(trozo_xml));
        if (!b) throw std::bad_alloc();
        std::size_t n = entrada.leer(static_cast<char*>(b), trozo_xml);
        if (XML_ParseBuffer(p_, int(n), n == 0) != XML_STATUS_OK) return false;
        if (n == 0) return true;
    }
}

void AnalizadorExpat::analizar(ZipSeguro::Lectura& entrada) {
    if (analizar_sin_fallo(entrada)) return;
    // The order matters: a stored exception and a DOCTYPE also make the parse fail, so "broken
    // XML" is what remains once both are ruled out.
    if (excepcion_) std::rethrow_exception(excepcion_);
    if (doctype_)
        rechazar_inseguro(archivo_, "la parte «" + entrada.parte() +
                                        "» trae una declaración DOCTYPE, que ninguna parte de "
                                        "un libro lleva");
    rechazar_danado(archivo_, "el XML de la parte «" + entrada.parte() +
                                  "» está roto en la línea " +
                                  std::to_string(XML_GetCurrentLineNumber(p_)));
}

std::string_view local_en(const XML_Char* nombre, EspacioXml espacio) {
    // Splits at the last space: "urn:x row" gives URI "urn:x" and local "row". A name without a
    // namespace has no space and gives an empty view.
    const char* sep = std::strrchr(nombre, ' ');
    if (!sep) return {};
    if (!es_espacio(std::string_view(nombre, std::size_t(sep - nombre)), espacio)) return {};
    return sep + 1;
}

void cargar_xml(pugi::xml_document& doc, const std::string& datos, const std::string& archivo,
                std::string_view parte) {
    // By default pugixml skips a DOCTYPE silently; parse_doctype keeps it as a top-level node for
    // the loop below to find.
    pugi::xml_parse_result r =
        doc.load_buffer(datos.data(), datos.size(), pugi::parse_default | pugi::parse_doctype);
    if (!r) rechazar_danado(archivo, "el XML de la parte «" + std::string(parte) + "» está roto");
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            rechazar_inseguro(archivo, "la parte «" + std::string(parte) +
                                           "» trae una declaración DOCTYPE, que ninguna parte "
                                           "de un libro lleva");
}

std::string_view nombre_local(const char* nombre) {
    const char* dos_puntos = std::strchr(nombre, ':');
    return dos_puntos ? dos_puntos + 1 : nombre;
}

bool es_elemento(pugi::xml_node n, std::string_view local, EspacioXml espacio) {
    return n.type() == pugi::node_element && nombre_local(n.name()) == local &&
           es_espacio(uri_de(n, prefijo_de(n.name())), espacio);
}

pugi::xml_node hijo(pugi::xml_node n, std::string_view local, EspacioXml espacio) {
    for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling())
        if (es_elemento(h, local, espacio)) return h;
    return {};
}

// Compares the whole written name, so "id" doesn't find "r:id". Null means absent; an empty
// attribute gives "".
const char* atributo(pugi::xml_node n, std::string_view local) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (local == a.name()) return a.value();
    return nullptr;
}

const char* atributo_en(pugi::xml_node n, std::string_view local, EspacioXml espacio) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        std::string_view prefijo = prefijo_de(a.name());
        // The default namespace doesn't apply to attributes, so one without a prefix never matches
        // here.
        if (!prefijo.empty() && prefijo != "xmlns" && nombre_local(a.name()) == local &&
            es_espacio(uri_de(n, prefijo), espacio))
            return a.value();
    }
    return nullptr;
}

// `omision` counts only when the attribute is absent: a present "" or "on" is false.
bool booleano(const char* v, bool omision) {
    if (!v) return omision;
    std::string_view s(v);
    return s == "1" || s == "true";
}

}  // namespace veldra::hoja::lectura
