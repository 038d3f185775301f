#include "lector_ods_ajustes.h"

#include <pugixml.hpp>

#include "lector_error.h"
#include "lector_xml.h"

namespace veldra::hoja::lectura {

namespace {

std::string_view sin_blancos(std::string_view s) {
    std::size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

// El hijo `local` del espacio de los ajustes cuyo config:name es `nombre`.
pugi::xml_node hijo_llamado(pugi::xml_node n, std::string_view local, std::string_view nombre) {
    for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling()) {
        if (!es_elemento(h, local, EspacioXml::ajustes_odf)) continue;
        const char* a = atributo_en(h, "name", EspacioXml::ajustes_odf);
        if (a && nombre == a) return h;
    }
    return {};
}

}  // namespace

void comprobar_paquete_ods(ZipSeguro& zip) {
    if (zip.existe("mimetype")) {
        const std::string tipo = zip.leer_entera("mimetype", zip.limites().parte_pequena);
        const std::string_view t = sin_blancos(tipo);
        // La plantilla (.ots) tiene las mismas hojas; un .odt o un .odp no tienen ninguna.
        if (t != "application/vnd.oasis.opendocument.spreadsheet" &&
            t != "application/vnd.oasis.opendocument.spreadsheet-template")
            rechazar_no_es_hoja(zip.archivo());
    }
    // Con contraseña, el zip no va cifrado: cada parte va cifrada dentro de él y el manifiesto
    // guarda con qué. Sin esto se leería como un XML roto.
    if (zip.existe("META-INF/manifest.xml")) {
        const std::string manifiesto =
            zip.leer_entera("META-INF/manifest.xml", zip.limites().parte_pequena);
        if (manifiesto.find("encryption-data") != std::string::npos)
            rechazar_cifrado(zip.archivo());
    }
}

std::string hoja_activa_ods(ZipSeguro& zip) {
    if (!zip.existe("settings.xml")) return {};
    pugi::xml_document doc;
    cargar_xml(doc, zip.leer_entera("settings.xml", zip.limites().parte_pequena), zip.archivo(),
               "settings.xml");
    // office:document-settings > office:settings > config-item-set ooo:view-settings >
    // config-item-map-indexed Views > la primera config-item-map-entry > ActiveTable.
    pugi::xml_node ajustes;
    for (pugi::xml_node h = doc.document_element().first_child(); h && !ajustes;
         h = h.next_sibling())
        if (nombre_local(h.name()) == std::string_view("settings")) ajustes = h;
    pugi::xml_node vistas =
        hijo_llamado(hijo_llamado(ajustes, "config-item-set", "ooo:view-settings"),
                     "config-item-map-indexed", "Views");
    for (pugi::xml_node v = vistas.first_child(); v; v = v.next_sibling()) {
        if (!es_elemento(v, "config-item-map-entry", EspacioXml::ajustes_odf)) continue;
        pugi::xml_node activa = hijo_llamado(v, "config-item", "ActiveTable");
        return std::string(activa.text().get());
    }
    return {};
}

}  // namespace veldra::hoja::lectura
