/*
 * Fills a template workbook with rows and saves it under another name. The constructor copies the
 * entries ahead of the sheet that cannot change, opens the sheet entry and writes the title row.
 * Each row then flows from hoja through compresor and zip into the temporary file. guardar fills
 * in the start of the sheet, closes its entry, writes the remaining parts and only then puts the
 * file in place. Dropping the writer before that leaves the destination untouched.
 */
#include "escritor_hoja.h"

#include <filesystem>
#include <optional>

#include "escritor_archivo_temporal.h"
#include "escritor_deflate.h"
#include "escritor_estilos.h"
#include "escritor_hoja_xml.h"
#include "escritor_xml.h"
#include "escritor_zip.h"
#include "plantilla_libro.h"
#include "plantilla_xml.h"
#include "plantilla_zip.h"
#include "tablas/error.h"

namespace veldra::hoja {

using namespace escritura;

namespace {

constexpr std::string_view titulo_columna_pedido = "pedido";

// "pedidos" becomes "pedidos.xlsx", while "pedidos.v2" counts as having an extension and stays as
// it is. A path ending in a slash also passes unchanged, and ArchivoTemporal rejects it.
std::string con_extension(const std::string& destino) {
    std::filesystem::path ruta(destino);
    if (ruta.has_filename() && !ruta.has_extension()) return destino + ".xlsx";
    return destino;
}

// Compares the files themselves, so two spellings of one path or a link also match. With the
// error_code overload, a destination that does not exist yet gives false instead of throwing.
bool misma_ruta(const std::string& a, const std::string& b) {
    std::error_code e;
    return std::filesystem::equivalent(a, b, e);
}

// Una parte de la plantilla que se reescribe en vez de copiarse.
struct ParteNueva {
    size_t indice;
    std::optional<ParteComprimida> datos;  // vacío: la parte se quita del libro
};

}  // namespace

// Member order matters: zip writes to temporal, compresor writes to zip and hoja uses estilos and
// compresor, so each is destroyed before what it depends on. The callbacks keep a reference to
// this object, which therefore must not move.
struct EscritorHoja::Estado {
    Estado(const std::string& ruta_plantilla, const std::string& ruta_destino)
        : destino(ruta_destino),
          plantilla(ruta_plantilla),
          temporal(ruta_destino),
          zip(temporal, ruta_destino) {}

    std::string destino;
    PlantillaZip plantilla;
    ArchivoTemporal temporal;
    // La hoja se escribe en el zip mientras llegan las filas. Lo que la precede en la
    // plantilla va antes si no puede cambiar con lo escrito; lo que sí (los estilos, y la
    // cadena de cálculo con lo que la nombra), al guardar. Las hojas de cálculo no miran el
    // orden de las entradas, pero quien reconoce un libro por su primera entrada, sí.
    EscritorZip zip;
    // Set by copiar_entrada and, for the sheet, by the constructor; guardar skips whatever is
    // marked.
    std::vector<bool> escritas;  // por entrada de la plantilla
    std::optional<DeflateContinuo> compresor;
    PartesLibro partes;
    std::optional<EstilosHoja> estilos;
    std::optional<HojaXml> hoja;
    size_t columnas = 0;
    // Row 1 holds the titles.
    uint32_t siguiente_fila = 2;
    bool guardado = false;

    std::vector<ParteNueva> quitar_cadena_calculo();
    bool puede_cambiar(size_t indice) const;
    void copiar_entrada(size_t indice);
};

// Decided before any row arrives, when it is still unknown whether formulas will be covered. It
// must accept every part that guardar may replace or drop: one copied early is already marked in
// escritas, and its new version would be ignored.
bool EscritorHoja::Estado::puede_cambiar(size_t indice) const {
    auto es = [&](const std::string& nombre) {
        auto i = nombre.empty() ? std::nullopt : plantilla.buscar(nombre);
        return i && *i == indice;
    };
    if (es(partes.estilos) || es(partes.hoja)) return true;
    // Without a calculation chain in the template, the relations and content types stay as they
    // are and can be copied early.
    if (partes.cadena_calculo.empty() || !plantilla.buscar(partes.cadena_calculo)) return false;
    return es(partes.cadena_calculo) || es(partes.relaciones_libro) || es("[Content_Types].xml");
}

void EscritorHoja::Estado::copiar_entrada(size_t i) {
    const auto& entrada = plantilla.entradas()[i];
    zip.agregar(entrada.nombre, entrada.datos, plantilla.leer_crudo(i));
    escritas[i] = true;
}

EscritorHoja::EscritorHoja(const std::string& plantilla, const std::string& destino,
                           const std::vector<std::string>& encabezados) {
    const std::string ruta = con_extension(destino);
    // Checked before Estado creates the temporary file; otherwise the final rename would replace
    // the template.
    if (misma_ruta(ruta, plantilla))
        throw Error(CodigoError::argumento_invalido,
                    "La hoja de pedido " + ruta + " no puede guardarse sobre su plantilla.");
    if (encabezados.size() > max_columnas)
        throw Error(CodigoError::argumento_invalido, "Una hoja de cálculo no admite " +
                                                         std::to_string(encabezados.size()) +
                                                         " columnas; el máximo es 16.384.");
    // From here on the temporary file exists. If a later step throws, estado_ is destroyed with
    // the half-built object and the file is deleted.
    estado_ = std::make_unique<Estado>(plantilla, ruta);
    Estado& e = *estado_;
    e.columnas = encabezados.size();
    e.partes = localizar_partes(e.plantilla);
    if (e.partes.estilos.empty())
        e.plantilla.fallar("no tiene la parte de estilos (styles.xml) que la hoja necesita");

    pugi::xml_document estilos, hoja;
    analizar_parte(e.plantilla, *e.plantilla.buscar(e.partes.estilos), estilos);
    analizar_parte(e.plantilla, *e.plantilla.buscar(e.partes.hoja), hoja);
    e.estilos.emplace(std::move(estilos));

    std::vector<bool> pedido(encabezados.size());
    std::string titulo_pedido;
    std::vector<ValorCelda> titulos;
    for (size_t i = 0; i < encabezados.size(); ++i) {
        std::string_view titulo = recortar_blancos(encabezados[i]);
        pedido[i] = iguales_sin_mayusculas(titulo, titulo_columna_pedido);
        // Every matching column is flagged, but the title kept is that of the first: "Pedido"
        // followed by "PEDIDO" flags both and keeps "Pedido".
        if (pedido[i] && titulo_pedido.empty()) titulo_pedido = titulo;
        titulos.emplace_back(encabezados[i]);
    }
    e.compresor.emplace(nivel_hoja,
                        [&e](const char* datos, size_t n) { e.zip.escribir_datos(datos, n); });
    e.hoja.emplace(std::move(hoja), *e.estilos, std::move(pedido), std::move(titulo_pedido),
                   [&e](std::string_view xml) { e.compresor->agregar(xml); });
    const size_t indice_hoja = *e.plantilla.buscar(e.partes.hoja);
    e.escritas.assign(e.plantilla.entradas().size(), false);
    for (size_t i = 0; i < indice_hoja; ++i)
        if (!e.puede_cambiar(i)) e.copiar_entrada(i);
    // El principio de la hoja se reserva en bloques sin comprimir y se llena al guardar.
    e.zip.abrir_entrada(e.plantilla.entradas()[indice_hoja].nombre, 8);
    e.escritas[indice_hoja] = true;
    // This goes straight to zip, so the compressor's CRC and size do not include it. The length
    // must equal that of the prefix written in guardar: 1,000 bytes take one block of 1,005, and
    // 70,000 take two, 70,010 in all. It has to be written before the first row, whose XML follows
    // it.
    const std::string reserva = bloques_guardados(std::string(e.hoja->largo_prefijo(), ' '));
    e.zip.escribir_datos(reserva.data(), reserva.size());
    e.hoja->fila(1, titulos);
}

EscritorHoja::~EscritorHoja() = default;

void EscritorHoja::agregar_fila(std::span<const ValorCelda> valores) {
    Estado& e = *estado_;
    if (e.guardado)
        throw Error(CodigoError::argumento_invalido,
                    "La hoja de pedido " + e.destino + " ya está guardada.");
    // All the checks come before writing, so a rejected row leaves the sheet and the row counter
    // as they were.
    if (valores.size() != e.columnas)
        throw Error(CodigoError::argumento_invalido,
                    "La fila " + std::to_string(e.siguiente_fila) + " de la hoja de pedido " +
                        e.destino + " trae " + std::to_string(valores.size()) +
                        " valores y la hoja tiene " + std::to_string(e.columnas) + " columnas.");
    if (e.siguiente_fila > max_filas)
        throw Error(CodigoError::argumento_invalido,
                    "La hoja de pedido " + e.destino +
                        " no admite más filas: una hoja de cálculo tiene 1.048.576.");
    e.hoja->fila(e.siguiente_fila++, valores);
}

// Si las celdas nuevas taparon fórmulas, la cadena de cálculo de la plantilla nombra celdas
// que ya no las tienen y Excel daría el libro por dañado: se quita, con su relación y su tipo
// de contenido, y Excel la rehace al calcular.
std::vector<ParteNueva> EscritorHoja::Estado::quitar_cadena_calculo() {
    std::vector<ParteNueva> nuevas;
    auto indice = plantilla.buscar(partes.cadena_calculo);
    // When no formula was covered the list stays empty, and guardar copies the chain and the parts
    // that name it unchanged.
    if (!hoja->tapo_formulas() || !indice) return nuevas;
    nuevas.push_back({*indice, std::nullopt});

    if (auto rels = plantilla.buscar(partes.relaciones_libro)) {
        pugi::xml_document doc;
        analizar_parte(plantilla, *rels, doc);
        for (pugi::xml_node r : doc.document_element().children())
            if (std::string_view(r.attribute("Id").value()) == partes.id_cadena_calculo) {
                doc.document_element().remove_child(r);
                // Leaving the loop at once matters: the node just removed can no longer lead to
                // its sibling.
                break;
            }
        nuevas.push_back({*rels, comprimir(texto_de(doc), nivel_partes)});
    }
    if (auto tipos = plantilla.buscar("[Content_Types].xml")) {
        pugi::xml_document doc;
        analizar_parte(plantilla, *tipos, doc);
        // Part names in the content types start with a slash and zip entry names do not:
        // "xl/calcChain.xml" is looked up as "/xl/calcChain.xml".
        const std::string nombre = "/" + partes.cadena_calculo;
        for (pugi::xml_node o : doc.document_element().children())
            if (iguales_sin_mayusculas(o.attribute("PartName").value(), nombre)) {
                doc.document_element().remove_child(o);
                break;
            }
        nuevas.push_back({*tipos, comprimir(texto_de(doc), nivel_partes)});
    }
    return nuevas;
}

std::string EscritorHoja::guardar() {
    Estado& e = *estado_;
    if (e.guardado)
        throw Error(CodigoError::argumento_invalido,
                    "La hoja de pedido " + e.destino + " ya está guardada.");
    // Set before the work starts, so a save that fails halfway cannot be repeated on the same
    // writer.
    e.guardado = true;

    // The sheet ends before the compressor, which accepts nothing once closed. Only now is the
    // prefix text available.
    const std::string prefijo = e.hoja->terminar();
    e.compresor->terminar();
    // Offset 0 is where the constructor put the reserved blocks, the first data of this entry.
    e.zip.corregir_datos(0, bloques_guardados(prefijo));
    // The checksum and size cover the uncompressed sheet, prefix first. A prefix of 1,000 bytes
    // and 50,000 through the compressor give 51,000; the stored block headers do not count.
    e.zip.cerrar_entrada(
        crc32_unidos(crc32_de(prefijo), e.compresor->crc(), e.compresor->original()),
        prefijo.size() + e.compresor->original());

    std::vector<ParteNueva> nuevas = e.quitar_cadena_calculo();
    if (e.estilos->cambiados())
        nuevas.push_back(
            {*e.plantilla.buscar(e.partes.estilos), comprimir(e.estilos->texto(), nivel_partes)});
    // Not before this point, since quitar_cadena_calculo still asks it about covered formulas.
    e.hoja.reset();

    const auto& entradas = e.plantilla.entradas();
    // Parts held back earlier land after the sheet. With types, styles, sheet and theme in the
    // template and no calculation chain, the result is types, sheet, styles, theme.
    for (size_t i = 0; i < entradas.size(); ++i) {
        if (e.escritas[i]) continue;
        const ParteNueva* nueva = nullptr;
        for (const ParteNueva& n : nuevas)
            if (n.indice == i) nueva = &n;
        // No replacement means a plain copy; a replacement without data writes nothing, which
        // drops the part from the workbook.
        if (!nueva)
            e.copiar_entrada(i);
        else if (nueva->datos)
            e.zip.agregar(entradas[i].nombre, *nueva->datos);
    }
    // The zip must be finished first, because confirmar closes the file and later writes would
    // throw.
    e.zip.terminar();
    e.temporal.confirmar();
    return e.destino;
}

// If a row is rejected, the exception destroys escritor and its temporary file with it, so no
// partial workbook remains.
std::string p_crear_excel(const std::string& plantilla, const std::string& destino,
                          const std::vector<std::string>& encabezados,
                          const std::vector<std::vector<ValorCelda>>& filas) {
    EscritorHoja escritor(plantilla, destino, encabezados);
    for (const auto& fila : filas)
        escritor.agregar_fila(fila);
    return escritor.guardar();
}

}  // namespace veldra::hoja
