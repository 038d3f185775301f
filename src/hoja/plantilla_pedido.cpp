/*
 * Writes a blank order workbook to a given path from XML texts fixed in the code. Each constant is
 * one part of the package, the `partes` table gives it its entry name, and
 * generar_plantilla_pedido compresses them in table order into a zip. The parts refer to each
 * other by name and by relationship id, so a renamed, added or removed part has to be changed in
 * the table, in the content types and in the relationships together.
 */
#include "plantilla_pedido.h"

#include <string_view>

#include "escritor_archivo_temporal.h"
#include "escritor_deflate.h"
#include "escritor_zip.h"

namespace veldra::hoja {

namespace {

// Both fields are views over string literals, which live as long as the program, so the table owns
// nothing.
struct Parte {
    // The entry name in the zip, without a leading slash, unlike the PartName values in the
    // content types.
    std::string_view nombre;
    std::string_view xml;
};

// The two Default entries set the type by extension, and each Override replaces it for one part.
// Both .rels entries rely on the "rels" default. A new XML part without its own Override would be
// declared as plain application/xml.
constexpr std::string_view tipos_contenido =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
    R"(<Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>)"
    R"(</Types>)";

// Targets are relative to the package root, so they match the names in `partes` as they stand. The
// officeDocument relationship is the one localizar_partes follows to reach the workbook; the other
// two lead to the document properties.
constexpr std::string_view relaciones_paquete =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/>)"
    R"(</Relationships>)";

// This part is named in three more places: its Override, rId3 of the package relationships and its
// row in `partes`. Dropping it means removing all of them.
constexpr std::string_view propiedades_app =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)"
    R"(<Application>Pedidos VELDRA</Application></Properties>)";

// Sin fechas de creación: la plantilla sale igual en cada compilación.
constexpr std::string_view propiedades_core =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/">)"
    R"(<dc:title>Hoja de pedido</dc:title><dc:creator>Pedidos VELDRA</dc:creator></cp:coreProperties>)";

// The sheet name has to be "pedido", the value of nombre_hoja_pedido, or localizar_partes would
// reject the generated file. Its r:id points into relaciones_libro, not into the package
// relationships, where rId1 is the workbook. activeTab counts from 0, so it selects the only
// sheet, whose sheetId is 1.
constexpr std::string_view libro =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<workbookPr/><bookViews><workbookView activeTab="0"/></bookViews>)"
    R"(<sheets><sheet name="pedido" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// Here targets are relative to xl/, the workbook's folder: "worksheets/sheet1.xml" resolves to
// "xl/worksheets/sheet1.xml". No calcChain is listed, since the sheet has no formulas, so
// localizar_partes leaves that field empty for this template.
constexpr std::string_view relaciones_libro =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Lo mínimo que Excel acepta: una fuente, los dos rellenos obligatorios (none y gray125),
// un borde y el estilo Normal.
constexpr std::string_view estilos =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(<dxfs count="0"/><tableStyles count="0"/></styleSheet>)";

// Anchos para el orden de columnas de fábrica (código, nombre, grupo, precio, existencia,
// pedido); con otro orden siguen siendo legibles. La fila 1, la de títulos, queda fija al
// desplazarse.
constexpr std::string_view hoja =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<dimension ref="A1"/>)"
    R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0">)"
    R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"
    R"(<selection pane="bottomLeft" activeCell="A2" sqref="A2"/></sheetView></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="15"/>)"
    R"(<cols>)"
    R"(<col min="1" max="1" width="16.7109375" customWidth="1"/>)"
    R"(<col min="2" max="2" width="50.7109375" customWidth="1"/>)"
    R"(<col min="3" max="3" width="10.7109375" customWidth="1"/>)"
    R"(<col min="4" max="4" width="14.7109375" customWidth="1"/>)"
    R"(<col min="5" max="5" width="12.7109375" customWidth="1"/>)"
    R"(<col min="6" max="6" width="12.7109375" customWidth="1"/>)"
    R"(</cols><sheetData/>)"
    R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"
    R"(</worksheet>)";

// This is the list of what gets written: a constant without a row here never reaches the zip. The
// names must agree with the Override entries and with the resolved relationship targets.
constexpr Parte partes[] = {
    {"[Content_Types].xml", tipos_contenido},
    {"_rels/.rels", relaciones_paquete},
    {"docProps/app.xml", propiedades_app},
    {"docProps/core.xml", propiedades_core},
    {"xl/workbook.xml", libro},
    {"xl/_rels/workbook.xml.rels", relaciones_libro},
    {"xl/styles.xml", estilos},
    {"xl/worksheets/sheet1.xml", hoja},
};

}  // namespace

// Order matters here: the zip writes into the temporary file, so terminar() has to finish the
// archive before confirmar() accepts it. If compressing or adding a part throws, confirmar() is
// not reached.
void generar_plantilla_pedido(const std::string& destino) {
    escritura::ArchivoTemporal temporal(destino);
    escritura::EscritorZip zip(temporal, destino);
    for (const Parte& p : partes)
        zip.agregar(p.nombre, escritura::comprimir(p.xml, escritura::nivel_partes));
    zip.terminar();
    temporal.confirmar();
}

}  // namespace veldra::hoja
