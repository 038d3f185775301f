/*
 * Turns the workbook part into a Libro: date system, active tab and the list of sheets in document
 * order. The root element is checked first, and a file whose root is not a workbook is rejected as
 * not being a spreadsheet. The sheets carry only a relationship id, which has to be resolved
 * through the part's relationships to reach their cells.
 */
#include "lector_xlsx_libro.h"

#include <charconv>

#include <pugixml.hpp>

#include "lector_error.h"
#include "lector_texto.h"
#include "lector_xml.h"

namespace veldra::hoja::lectura {

Libro leer_libro(ZipSeguro& zip, const std::string& parte) {
    pugi::xml_document doc;
    cargar_xml(doc, zip.leer_entera(parte, zip.limites().parte_pequena), zip.archivo(), parte);
    pugi::xml_node raiz = doc.document_element();
    if (!es_elemento(raiz, "workbook", EspacioXml::hoja)) rechazar_no_es_hoja(zip.archivo());

    Libro libro;
    if (pugi::xml_node pr = hijo(raiz, "workbookPr", EspacioXml::hoja))
        if (booleano(atributo(pr, "date1904"), false)) libro.sistema = SistemaFechas::s1904;
    if (pugi::xml_node vistas = hijo(raiz, "bookViews", EspacioXml::hoja)) {
        pugi::xml_node vista = hijo(vistas, "workbookView", EspacioXml::hoja);
        if (const char* a = atributo(vista, "activeTab")) {
            std::string_view s(a);
            std::size_t n = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), n);
            // The whole value must be a number: "2" selects index 2, while "2x" or "-1" leaves the
            // default 0.
            if (r.ec == std::errc() && r.ptr == s.data() + s.size()) libro.activa = n;
        }
    }
    pugi::xml_node hojas = hijo(raiz, "sheets", EspacioXml::hoja);
    for (pugi::xml_node h = hojas.first_child(); h; h = h.next_sibling()) {
        if (!es_elemento(h, "sheet", EspacioXml::hoja)) continue;
        HojaDelLibro d;
        const char* nombre = atributo(h, "name");
        // Looked up by namespace, since the prefix need not be "r".
        const char* id = atributo_en(h, "id", EspacioXml::relaciones_documento);
        if (!nombre || !id)
            rechazar_danado(zip.archivo(), "una hoja del libro no tiene nombre o parte");
        d.nombre = nombre;
        decodificar_escapes_x(d.nombre);
        d.id_relacion = id;
        const char* estado = atributo(h, "state");
        d.oculta = estado && std::string_view(estado) != "visible";
        libro.hojas.push_back(std::move(d));
    }
    // This has to come before the index correction below, which relies on sheet 0 existing.
    if (libro.hojas.empty()) rechazar_danado(zip.archivo(), "el libro no tiene hojas");
    // Un índice que no existe deja activa la primera, como hacen las hojas de cálculo.
    if (libro.activa >= libro.hojas.size()) libro.activa = 0;
    return libro;
}

}  // namespace veldra::hoja::lectura
