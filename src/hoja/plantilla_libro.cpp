/*
 * Finds the workbook, the "pedido" sheet, the styles and the calculation chain inside a template
 * by following relationships. The package's relationships give the workbook, the workbook's XML
 * gives the sheet's relationship id, and the workbook's own relationships turn that id into a part
 * name. Targets are resolved to zip entry names before they are looked up. The workbook and the
 * sheet are required; the other parts stay empty when absent.
 */
#include "plantilla_libro.h"

#include "escritor_xml.h"
#include "plantilla_xml.h"
#include "plantilla_zip.h"

namespace veldra::hoja::escritura {

namespace {

// The size test goes first because the subtraction is unsigned and would wrap around with a text
// shorter than the ending.
bool termina_en(std::string_view texto, std::string_view final) {
    return texto.size() >= final.size() && texto.substr(texto.size() - final.size()) == final;
}

// Los tipos de relación acaban igual en OOXML de transición (schemas.openxmlformats.org) y
// en el estricto (purl.oclc.org).
// Se compara sin armar "/" + final: así no hay texto temporal (y GCC 12 no da en Release su
// falso aviso -Wrestrict sobre esa suma).
bool es_tipo(const Relacion& r, std::string_view final) {
    std::string_view tipo = r.tipo;
    // The strict comparison guarantees a character before the ending, and it must be a slash:
    // "a/worksheet" matches "worksheet", but "a/myworksheet" does not.
    return tipo.size() > final.size() && termina_en(tipo, final) &&
           tipo[tipo.size() - final.size() - 1] == '/';
}

}  // namespace

// An empty origin gives "_rels/.rels", the package's own relationships; "a.xml", with no folder,
// gives "_rels/a.xml.rels".
std::string parte_de_relaciones(const std::string& origen) {
    size_t barra = origen.rfind('/');
    std::string carpeta = barra == std::string::npos ? "" : origen.substr(0, barra + 1);
    std::string nombre = barra == std::string::npos ? origen : origen.substr(barra + 1);
    return carpeta + "_rels/" + nombre + ".rels";
}

std::string resolver_destino(const std::string& origen, std::string_view destino) {
    std::string ruta(destino);
    if (!ruta.empty() && ruta[0] == '/') {
        // An absolute target starts at the package root, so the origin's folder is not added.
        ruta.erase(0, 1);
    } else {
        size_t barra = origen.rfind('/');
        ruta = (barra == std::string::npos ? "" : origen.substr(0, barra + 1)) + ruta;
    }
    std::vector<std::string> tramos;
    size_t inicio = 0;
    // From "xl/worksheets/sheet1.xml", the target "../media/a.png" becomes
    // "xl/worksheets/../media/a.png" and ends as "xl/media/a.png". The last piece sets inicio to
    // size + 1, which ends the loop.
    while (inicio <= ruta.size()) {
        size_t fin = ruta.find('/', inicio);
        if (fin == std::string::npos) fin = ruta.size();
        std::string tramo = ruta.substr(inicio, fin - inicio);
        if (tramo == "..") {
            // A ".." with nothing left to remove is ignored, so the result does not climb above
            // the root.
            if (!tramos.empty()) tramos.pop_back();
        } else if (!tramo.empty() && tramo != ".") {
            tramos.push_back(tramo);
        }
        inicio = fin + 1;
    }
    std::string r;
    for (const std::string& t : tramos)
        r += (r.empty() ? "" : "/") + t;
    return r;
}

std::vector<Relacion> leer_relaciones(const PlantillaZip& plantilla, const std::string& origen) {
    std::vector<Relacion> relaciones;
    auto indice = plantilla.buscar(parte_de_relaciones(origen));
    if (!indice) return relaciones;
    pugi::xml_document doc;
    analizar_parte(plantilla, *indice, doc);
    for (pugi::xml_node n : doc.document_element().children()) {
        if (nombre_local(n) != "Relationship") continue;
        Relacion r;
        r.id = n.attribute("Id").value();
        r.tipo = n.attribute("Type").value();
        // Without TargetMode the value is an empty string and the target counts as internal. An
        // external one keeps parte empty, which is why callers test it before use.
        if (std::string_view(n.attribute("TargetMode").value()) != "External")
            r.parte = resolver_destino(origen, n.attribute("Target").value());
        relaciones.push_back(std::move(r));
    }
    return relaciones;
}

PartesLibro localizar_partes(const PlantillaZip& plantilla) {
    PartesLibro partes;
    for (const Relacion& r : leer_relaciones(plantilla, ""))
        if (es_tipo(r, "officeDocument") && !r.parte.empty()) {
            partes.libro = r.parte;
            break;
        }
    // The dereference of buscar() below relies on this check.
    if (partes.libro.empty() || !plantilla.buscar(partes.libro))
        plantilla.fallar("no es un libro de hoja de cálculo (no tiene la parte del libro)");
    partes.relaciones_libro = parte_de_relaciones(partes.libro);

    pugi::xml_document libro;
    analizar_parte(plantilla, *plantilla.buscar(partes.libro), libro);
    // "pedido" tal cual; si no está, la primera que solo difiera en mayúsculas, como las
    // busca la hoja de cálculo.
    pugi::xml_node elegida;
    for (pugi::xml_node h : hijo(libro.document_element(), "sheets").children()) {
        if (nombre_local(h) != "sheet") continue;
        std::string_view nombre = h.attribute("name").value();
        if (nombre == nombre_hoja_pedido) {
            elegida = h;
            break;
        }
        if (!elegida && iguales_sin_mayusculas(nombre, nombre_hoja_pedido)) elegida = h;
    }
    if (!elegida) plantilla.fallar("no tiene la hoja \"pedido\"");
    // This id links the sheet to its part; it is compared with the relationship ids in the loop
    // below.
    const std::string id = atributo_local(elegida, "id").value();

    for (const Relacion& r : leer_relaciones(plantilla, partes.libro)) {
        // The id is tested before the types, so the chosen sheet must be of type worksheet even if
        // its relationship claims to be something else.
        if (r.id == id && !r.parte.empty()) {
            if (!es_tipo(r, "worksheet"))
                plantilla.fallar("tiene una hoja \"pedido\" que no es una hoja de cálculo");
            partes.hoja = r.parte;
        } else if (es_tipo(r, "styles") && !r.parte.empty() && plantilla.buscar(r.parte)) {
            // A relationship whose part is not in the zip is passed over, and the field stays
            // empty as if the workbook had none.
            partes.estilos = r.parte;
        } else if (es_tipo(r, "calcChain") && !r.parte.empty() && plantilla.buscar(r.parte)) {
            partes.cadena_calculo = r.parte;
            // Part and id are set together, so both name the same relationship.
            partes.id_cadena_calculo = r.id;
        }
    }
    // Reached with an empty name when no relationship has the sheet's id or the one that does is
    // external.
    if (partes.hoja.empty() || !plantilla.buscar(partes.hoja))
        plantilla.fallar("tiene la hoja \"pedido\" sin su parte en el libro");
    return partes;
}

}  // namespace veldra::hoja::escritura
