/*
 * Builds a small spreadsheet package by joining strings: rows are wrapped in a table, tables go
 * between a fixed head and tail to form content.xml, and zip_de packs the resulting parts. Text is
 * inserted as given, with no escaping or checking, so a test can write malformed XML on purpose,
 * and a name holding & or < must arrive already escaped.
 */
#pragma once

// Paquetes .ods mínimos escritos a mano para las pruebas del lector: content.xml con las
// tablas dadas y, si se pide, settings.xml con la hoja activa como la guarda LibreOffice.

#include <string>
#include <vector>

#include "lector/fabrica.h"

namespace veldra::hoja::pruebas_lector {

// Leaves document-content, body and spreadsheet open, and cola_contenido_ods closes them in
// reverse order, so the two must change together. Rows can use the prefixes declared here; any
// other needs its own xmlns in the row.
inline const std::string cabeza_contenido_ods =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0")"
    R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
    R"( office:version="1.3"><office:body><office:spreadsheet>)";
inline const std::string cola_contenido_ods =
    "</office:spreadsheet></office:body></office:document-content>";

// Una tabla: `filas` es su interior (table:table-row...).
inline std::string tabla_ods(const std::string& nombre, const std::string& filas) {
    return "<table:table table:name=\"" + nombre + "\">" + filas + "</table:table>";
}

// ActiveTable appears twice: first inside the nested Tables map with the value "no esta", then
// directly in the view entry with `activa`. A reader that takes the first match at any depth gets
// the wrong name.
inline std::string ajustes_ods(const std::string& activa) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
           R"( xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0"><office:settings>)"
           R"(<config:config-item-set config:name="ooo:view-settings">)"
           R"(<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>)"
           R"(<config:config-item config:name="ViewId" config:type="string">view1</config:config-item>)"
           R"(<config:config-item-map-named config:name="Tables"><config:config-item-map-entry config:name="X">)"
           R"(<config:config-item config:name="ActiveTable" config:type="string">no esta</config:config-item>)"
           R"(</config:config-item-map-entry></config:config-item-map-named>)"
           R"(<config:config-item config:name="ActiveTable" config:type="string">)" +
           activa +
           "</config:config-item></config:config-item-map-entry></config:config-item-map-indexed>"
           "</config:config-item-set></office:settings></office:document-settings>";
}

struct Ods {
    // Several sheets are several tabla_ods results joined in one string; assigning replaces the
    // default empty table.
    std::string tablas = tabla_ods("Hoja1", "");  // el interior de office:spreadsheet
    std::string activa;                           // ActiveTable ("" sin settings.xml)
    // Used both for the mimetype part and for the manifest's root entry, so changing it alters
    // both alike.
    std::string mimetype = "application/vnd.oasis.opendocument.spreadsheet";

    std::string contenido() const { return cabeza_contenido_ods + tablas + cola_contenido_ods; }
    std::vector<Parte> partes() const {
        // The mimetype part stays first, where the OpenDocument package format expects it.
        std::vector<Parte> p{{"mimetype", mimetype}, {"content.xml", contenido()}};
        p.push_back(
            {"META-INF/manifest.xml",
             R"(<?xml version="1.0" encoding="UTF-8"?>)"
             R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
             R"(<manifest:file-entry manifest:full-path="/" manifest:media-type=")" +
                 mimetype + R"("/></manifest:manifest>)"});
        if (!activa.empty()) p.push_back({"settings.xml", ajustes_ods(activa)});
        return p;
    }
    std::string zip() const { return zip_de(partes()); }
};

// Un .ods de una tabla "Hoja1" con esas filas.
inline std::string ods_de(const std::string& filas) {
    Ods o;
    o.tablas = tabla_ods("Hoja1", filas);
    return o.zip();
}

}  // namespace veldra::hoja::pruebas_lector
