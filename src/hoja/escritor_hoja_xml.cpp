/*
 * Merges the order rows into the parsed template sheet and serializes the result in pieces: the
 * DOM serves the template's parts, plain string appends serve the new cells. The constructor
 * indexes the template rows, adds protection and validation to the tree and measures the prefix.
 * fila() then needs ascending row numbers, because the cursor over the template rows only moves
 * forward. Output gathers in cuerpo_ and leaves through salida_ in blocks, after which it cannot
 * be changed here. terminar() closes the body, settles the validation range and the dimension, and
 * returns the prefix padded to its measured length.
 */
#include "escritor_hoja_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "escritor_xml.h"
#include "plantilla_xml.h"
#include "tablas/error.h"

namespace veldra::hoja::escritura {

namespace {

// Orden de los hijos de <worksheet> (CT_Worksheet); Excel rechaza el libro si no se sigue.
constexpr std::string_view orden_hoja[] = {"sheetPr",
                                           "dimension",
                                           "sheetViews",
                                           "sheetFormatPr",
                                           "cols",
                                           "sheetData",
                                           "sheetCalcPr",
                                           "sheetProtection",
                                           "protectedRanges",
                                           "scenarios",
                                           "autoFilter",
                                           "sortState",
                                           "dataConsolidate",
                                           "customSheetViews",
                                           "mergeCells",
                                           "phoneticPr",
                                           "conditionalFormatting",
                                           "dataValidations",
                                           "hyperlinks",
                                           "printOptions",
                                           "pageMargins",
                                           "pageSetup",
                                           "headerFooter",
                                           "rowBreaks",
                                           "colBreaks",
                                           "customProperties",
                                           "cellWatches",
                                           "ignoredErrors",
                                           "smartTags",
                                           "drawing",
                                           "legacyDrawing",
                                           "legacyDrawingHF",
                                           "drawingHF",
                                           "picture",
                                           "oleObjects",
                                           "controls",
                                           "webPublishItems",
                                           "tableParts",
                                           "extLst"};

// La referencia más larga posible (una plantilla puede numerar filas hasta 2³²-1): el largo
// reservado para el prefijo se calcula con ella.
constexpr std::string_view dimension_maxima = "XFD4294967295:XFD4294967295";

// Lo que se junta antes de entregarlo al compresor.
constexpr size_t tam_entrega = 256 << 10;

// Adapter that lets pugixml print straight onto the end of an existing string. It keeps a
// reference, so the string must outlive it; imprimir() creates one per call.
struct EscritorCadena : pugi::xml_writer {
    std::string& destino;
    explicit EscritorCadena(std::string& d) : destino(d) {}
    void write(const void* datos, size_t n) override {
        destino.append(static_cast<const char*>(datos), n);
    }
};

// Appends the whole subtree of the node. format_raw adds no indentation or line breaks, which
// would otherwise become extra whitespace in the sheet.
void imprimir(const pugi::xml_node& nodo, std::string& destino) {
    EscritorCadena w(destino);
    nodo.print(w, "", pugi::format_raw);
}

// Returns 0 when the text is empty, does not start with a digit or overflows 32 bits, since
// from_chars then leaves r untouched. Callers rely on this: a missing "s" attribute reads as style
// 0, and a missing "r" as "no number given". Trailing text is ignored, so "12x" gives 12.
uint32_t numero_de(const char* texto) {
    uint32_t r = 0;
    std::from_chars(texto, texto + std::strlen(texto), r);
    return r;
}

// "B12" → fila 12, columna 2. Devuelve false si no es una referencia de celda.
bool leer_referencia(const char* ref, uint32_t& fila, uint32_t& columna) {
    // Letters are read as base 26 with digits from 1 to 26: "AA" is 1*26 + 1 = 27 and "XFD" is
    // 24*676 + 6*26 + 4 = 16384. The outputs are assigned at the very end, so they keep their old
    // values when the result is false.
    uint32_t col = 0;
    const char* p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        col = col * 26 + uint32_t(*p - 'A' + 1);
        // Checking inside the loop also keeps a long run of letters from overflowing col.
        if (col > max_columnas) return false;
    }
    uint32_t f = 0;
    auto r = std::from_chars(p, p + std::strlen(p), f);
    // Rejects a reference without letters, without digits, with anything after the digits
    // ("B12:C3") or with row 0. Lower-case letters and "$" fail as well.
    if (p == ref || r.ec != std::errc() || *r.ptr != '\0' || f == 0) return false;
    fila = f;
    columna = col;
    return true;
}

// Overwrites the attribute if it exists and appends it otherwise; a repeated attribute would make
// the XML ill-formed.
void poner(pugi::xml_node n, const char* atributo, const char* valor) {
    pugi::xml_attribute a = n.attribute(atributo);
    if (!a) a = n.append_attribute(atributo);
    a.set_value(valor);
}

// Writes the opening tag alone, because the children are streamed separately and the closing tag
// comes much later. It ends in ">" even if the template had the element self-closed, so whoever
// calls it must also see to the closing tag.
void etiqueta_inicio(const pugi::xml_node& n, std::string& destino) {
    destino.push_back('<');
    destino.append(n.name());
    for (pugi::xml_attribute a : n.attributes()) {
        destino.push_back(' ');
        destino.append(a.name());
        destino.append("=\"");
        anadir_atributo(destino, a.value());
        destino.push_back('"');
    }
    destino.push_back('>');
}

}  // namespace

HojaXml::HojaXml(pugi::xml_document hoja, EstilosHoja& estilos, std::vector<bool> pedido,
                 std::string titulo_pedido, Salida salida)
    : doc_(std::move(hoja)),
      estilos_(estilos),
      pedido_(std::move(pedido)),
      titulo_pedido_(std::move(titulo_pedido)),
      salida_(std::move(salida)) {
    // Order matters from here on: preparar_partes_finales() needs raiz_ and p_, which
    // leer_plantilla() sets, and the prefix is measured once both have finished changing the tree.
    leer_plantilla();
    preparar_partes_finales();
    // One row per order column and one slot per combination of changes; -1 marks a style not
    // derived yet.
    estilos_rapidos_.assign(pedido_.size(), {-1, -1, -1, -1, -1, -1, -1, -1});
    for (uint32_t c = 1; c <= pedido_.size(); ++c) {
        std::string letras;
        anadir_columna(letras, c);
        letras_.push_back(std::move(letras));
    }
    // Measured with the longest dimension text, 27 characters, so that the real one, known in
    // terminar(), fits in the same space.
    largo_prefijo_ = prefijo_parte(dimension_maxima).size();
    // The margin above the delivery threshold leaves room for the row that crosses it, since a
    // block is handed over between rows and not in the middle of one.
    cuerpo_.reserve(tam_entrega + (64 << 10));
}

// The view passed to salida_ points into cuerpo_, which is cleared right after, so the receiver
// has to consume it before returning.
void HojaXml::entregar() {
    if (cuerpo_.empty()) return;
    salida_(cuerpo_);
    cuerpo_.clear();
}

// Takes from the tree what the row writer needs: the element prefix, the style of each order
// column, the template rows in ascending order and the rectangle their cells occupy. The stored
// nodes are handles into doc_, not copies.
void HojaXml::leer_plantilla() {
    raiz_ = doc_.document_element();
    p_ = prefijo_de(raiz_);
    datos_ = hijo(raiz_, "sheetData");
    if (!datos_) datos_ = insertar_en_orden(raiz_, "sheetData", orden_hoja);
    // prefijo_parte() writes into this element, so it has to exist before the prefix is measured.
    if (!hijo(raiz_, "dimension")) insertar_en_orden(raiz_, "dimension", orden_hoja);

    estilo_columna_.assign(pedido_.size(), 0);
    for (pugi::xml_node col : hijo(raiz_, "cols").children()) {
        if (nombre_local(col) != "col" || !col.attribute("style")) continue;
        uint32_t desde = numero_de(col.attribute("min").value());
        uint32_t hasta = numero_de(col.attribute("max").value());
        uint32_t estilo = numero_de(col.attribute("style").value());
        // The range is clipped to the order's columns, as one <col> may cover the rest of the
        // sheet: with 6 columns, min=3 max=16384 sets indexes 2 to 5. A min of 0 or a missing one
        // starts at column 1.
        for (uint32_t c = std::max(desde, 1u); c <= std::min<size_t>(hasta, pedido_.size()); ++c)
            estilo_columna_[c - 1] = estilo;
    }

    uint32_t numero = 0;
    for (pugi::xml_node fila : datos_.children()) {
        if (nombre_local(fila) != "row") continue;
        uint32_t r = numero_de(fila.attribute("r").value());
        // "r" is optional in a row; without it the row follows the previous one. Rows marked 5,
        // unmarked, 9 are numbered 5, 6, 9.
        numero = r > 0 ? r : numero + 1;
        uint32_t columna = 0;
        for (pugi::xml_node c : fila.children()) {
            if (nombre_local(c) != "c") continue;
            uint32_t f = 0, col = 0;
            // Cells follow the same rule: one without a readable reference takes the column after
            // the previous cell. The row inside the reference is ignored in favour of the number
            // of the enclosing row.
            columna = leer_referencia(c.attribute("r").value(), f, col) ? col : columna + 1;
            // 0 means "nothing seen yet" in the minimums, which works because rows and columns
            // count from 1. A row without cells does not reach this point and so does not widen
            // the used rectangle.
            fila_min_ = fila_min_ == 0 ? numero : std::min(fila_min_, numero);
            fila_max_ = std::max(fila_max_, numero);
            col_min_ = col_min_ == 0 ? columna : std::min(col_min_, columna);
            col_max_ = std::max(col_max_, columna);
        }
        filas_plantilla_.push_back({numero, fila});
    }
    // copiar_filas_hasta() and fila() walk this list with a single cursor and stop at the first
    // number that is not smaller, so it must be ascending. Being stable, the sort keeps document
    // order between equal numbers.
    std::stable_sort(
        filas_plantilla_.begin(), filas_plantilla_.end(),
        [](const FilaPlantilla& a, const FilaPlantilla& b) { return a.numero < b.numero; });
}

// Serializes everything from the XML declaration to the <sheetData> tag with the given dimension,
// which it also leaves stored in the tree. It runs twice, first to measure and then to produce the
// real text; between the two, nothing ahead of <sheetData> may grow.
std::string HojaXml::prefijo_parte(std::string_view dimension) {
    poner(hijo(raiz_, "dimension"), "ref", std::string(dimension).c_str());
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    etiqueta_inicio(raiz_, s);
    for (pugi::xml_node n = raiz_.first_child(); n && n != datos_; n = n.next_sibling())
        imprimir(n, s);
    etiqueta_inicio(datos_, s);
    return s;
}

// Keeps the row number as text so that it is converted once per row and not once per cell. The
// largest uint32_t has 10 digits, which fit in the 12 characters of fila_texto_.
void HojaXml::poner_numero_fila(uint32_t numero) {
    auto r = std::to_chars(fila_texto_, fila_texto_ + sizeof fila_texto_, numero);
    fila_largo_ = size_t(r.ptr - fila_texto_);
}

// In the title row each column gets bold and nothing else, so the title of the order column is not
// unlocked. Depends on es_titulos_, which fila() sets before any cell is written.
uint8_t HojaXml::cambios_de(uint32_t columna) const {
    if (es_titulos_) return negrita;
    return pedido_[columna] ? desbloqueada : sin_cambios;
}

// Derives each pair of column and changes once and then answers from the cache. It is valid only
// when the base is the style of the column, hence its use for rows absent from the template. The
// entries are int64_t so that -1 cannot clash with a real uint32_t style.
uint32_t HojaXml::estilo_rapido(uint32_t columna, uint8_t cambios) {
    int64_t& e = estilos_rapidos_[columna][cambios];
    if (e < 0) e = estilos_.derivar(estilo_columna_[columna], cambios);
    return uint32_t(e);
}

// Leaves the tag open, because the caller still has to add the type and either ">" or "/>". Style
// 0 is the default and is omitted. Column index 1 in row 12 gives r="B12".
void HojaXml::inicio_celda(uint32_t columna, uint32_t estilo) {
    cuerpo_.push_back('<');
    cuerpo_.append(p_);
    cuerpo_.append("c r=\"");
    cuerpo_.append(letras_[columna]);
    cuerpo_.append(fila_texto_, fila_largo_);
    cuerpo_.push_back('"');
    if (estilo != 0) {
        cuerpo_.append(" s=\"");
        anadir_entero(cuerpo_, estilo);
        cuerpo_.push_back('"');
    }
}

// With rapido set, base is not used: the cache starts from the column's style, which the caller
// must also have passed as base for the comparison in celda() to hold.
uint32_t HojaXml::estilo(uint32_t columna, uint32_t base, uint8_t cambios, bool rapido) {
    return rapido ? estilo_rapido(columna, cambios) : estilos_.derivar(base, cambios);
}

// SinValor writes nothing and returns false; both callers deal with it beforehand, since what to
// do depends on whether the template has the cell.
bool HojaXml::celda(uint32_t columna, const ValorCelda& valor, uint32_t base, uint8_t cambios,
                    bool rapido, bool reemplaza) {
    if (const double* n = std::get_if<double>(&valor)) {
        inicio_celda(columna, estilo(columna, base, cambios, rapido));
        if (std::isfinite(*n)) {
            cuerpo_.append("><");
            cuerpo_.append(p_);
            cuerpo_.append("v>");
            anadir_numero(cuerpo_, *n);
        } else {  // una hoja no guarda infinitos ni NaN
            cuerpo_.append(" t=\"e\"><");
            cuerpo_.append(p_);
            cuerpo_.append("v>#NUM!");
        }
        cuerpo_.append("</");
        cuerpo_.append(p_);
        cuerpo_.append("v></");
        cuerpo_.append(p_);
        cuerpo_.append("c>");
        return true;
    }
    const std::string* s = std::get_if<std::string>(&valor);
    if (!s) return false;
    std::string_view texto = recortar_blancos(*s);
    if (!texto.empty() && texto.front() == '\'') {
        // The style is computed after this point because the mark alters it: " '0000123 " is
        // trimmed, loses the apostrophe and is stored as 0000123 with the text format added to the
        // column's other changes.
        cambios |= marca_texto;
        texto.remove_prefix(1);
    }
    const uint32_t e = estilo(columna, base, cambios, rapido);
    if (texto.empty()) {
        // Un texto vacío deja la celda vacía con su estilo; si no había celda y el estilo es
        // el de la columna, no hay nada que escribir.
        if (!reemplaza && e == base) return false;
        inicio_celda(columna, e);
        cuerpo_.append("/>");
        return true;
    }
    // The text goes inside the cell itself (inlineStr), so neither the shared strings table nor
    // its indexes are touched and no list of texts has to be kept until the end.
    inicio_celda(columna, e);
    cuerpo_.append(" t=\"inlineStr\"><");
    cuerpo_.append(p_);
    cuerpo_.append("is><");
    cuerpo_.append(p_);
    cuerpo_.append(necesita_preservar_espacios(texto) ? "t xml:space=\"preserve\">" : "t>");
    anadir_texto_celda(cuerpo_, texto);
    cuerpo_.append("</");
    cuerpo_.append(p_);
    cuerpo_.append("t></");
    cuerpo_.append(p_);
    cuerpo_.append("is></");
    cuerpo_.append(p_);
    cuerpo_.append("c>");
    return true;
}

// Copies a template cell keeping its value and formula. If the style does not change it is printed
// untouched; otherwise it is rebuilt by hand, so the template's tree is not modified.
void HojaXml::copiar_celda(const pugi::xml_node& c, uint32_t estilo, bool cambiar_estilo) {
    if (!cambiar_estilo) {
        imprimir(c, cuerpo_);
        return;
    }
    cuerpo_.push_back('<');
    cuerpo_.append(c.name());
    for (pugi::xml_attribute a : c.attributes()) {
        // The old style is skipped here and the new one is written after the loop; keeping both
        // would repeat the attribute.
        if (std::string_view(a.name()) == "s") continue;
        cuerpo_.push_back(' ');
        cuerpo_.append(a.name());
        cuerpo_.append("=\"");
        anadir_atributo(cuerpo_, a.value());
        cuerpo_.push_back('"');
    }
    if (estilo != 0) {
        cuerpo_.append(" s=\"");
        anadir_entero(cuerpo_, estilo);
        cuerpo_.push_back('"');
    }
    if (!c.first_child()) {
        cuerpo_.append("/>");
        return;
    }
    cuerpo_.push_back('>');
    for (pugi::xml_node h : c.children())
        imprimir(h, cuerpo_);
    cuerpo_.append("</");
    cuerpo_.append(c.name());
    cuerpo_.push_back('>');
}

// Writes the pending template rows whose number is below the given one. The bound is exclusive
// because fila() has to merge the row with that same number instead of copying it.
void HojaXml::copiar_filas_hasta(uint32_t numero) {
    while (siguiente_plantilla_ < filas_plantilla_.size() &&
           filas_plantilla_[siguiente_plantilla_].numero < numero) {
        imprimir(filas_plantilla_[siguiente_plantilla_++].nodo, cuerpo_);
        if (cuerpo_.size() >= tam_entrega) entregar();
    }
}

// Index i of valores is column i + 1, and it also indexes pedido_, letras_ and the styles, so
// there must not be more values than titles.
void HojaXml::fila(uint32_t numero, std::span<const ValorCelda> valores) {
    if (cuerpo_.size() >= tam_entrega) entregar();
    copiar_filas_hasta(numero);
    es_titulos_ = numero == 1;
    // Recorded even if the row ends up writing nothing: the final dimension and validation range
    // reach down to the last row requested.
    ultima_fila_ = numero;
    poner_numero_fila(numero);
    if (siguiente_plantilla_ < filas_plantilla_.size() &&
        filas_plantilla_[siguiente_plantilla_].numero == numero) {
        mezclar_fila(valores, filas_plantilla_[siguiente_plantilla_++].nodo);
        return;
    }
    // La plantilla no tiene esta fila: cada celda lleva el estilo de su columna.
    const size_t marca = cuerpo_.size();
    // The row is written provisionally from here on; the position saved just before allows it to
    // be withdrawn.
    cuerpo_.push_back('<');
    cuerpo_.append(p_);
    cuerpo_.append("row r=\"");
    cuerpo_.append(fila_texto_, fila_largo_);
    cuerpo_.append("\">");
    bool alguna = false;
    for (uint32_t i = 0; i < valores.size(); ++i) {
        const uint8_t cambios = cambios_de(i);
        if (std::holds_alternative<SinValor>(valores[i])) {
            uint32_t e = estilo_rapido(i, cambios);
            if (e != estilo_columna_[i]) {  // la celda vacía del pedido, desbloqueada
                inicio_celda(i, e);
                cuerpo_.append("/>");
                alguna = true;
            }
            continue;
        }
        // The |= evaluates celda() for each value. With a short-circuiting || the cells after the
        // first one written would be lost.
        alguna |= celda(i, valores[i], estilo_columna_[i], cambios, true, false);
    }
    if (!alguna) {
        // No cell was written, so the opened <row> is removed. Cutting back is possible because
        // nothing is delivered between saving the position and this line.
        cuerpo_.resize(marca);
        return;
    }
    cuerpo_.append("</");
    cuerpo_.append(p_);
    cuerpo_.append("row>");
}

// Goes through the template's cells and the order's values in parallel, by column, so that the
// output stays in ascending order as the format requires.
void HojaXml::mezclar_fila(std::span<const ValorCelda> valores,
                           const pugi::xml_node& fila_plantilla) {
    uint32_t base_fila = 0;
    const bool fila_con_estilo = es_verdadero(fila_plantilla.attribute("customFormat").value());
    // The row's "s" counts only together with customFormat; without it, new cells fall back to the
    // style of their column.
    if (fila_con_estilo) base_fila = numero_de(fila_plantilla.attribute("s").value());

    std::vector<CeldaPlantilla> celdas;
    uint32_t columna = 0;
    for (pugi::xml_node c : fila_plantilla.children()) {
        if (nombre_local(c) != "c") continue;
        uint32_t f = 0, col = 0;
        columna = leer_referencia(c.attribute("r").value(), f, col) ? col : columna + 1;
        celdas.push_back({columna, c});
    }
    // The merge below uses one forward cursor, so the cells must be ordered by column.
    std::stable_sort(
        celdas.begin(), celdas.end(),
        [](const CeldaPlantilla& a, const CeldaPlantilla& b) { return a.columna < b.columna; });

    // La fila conserva sus atributos (alto, estilo, oculta) salvo spans, que es solo una
    // pista y ya no sería cierta.
    cuerpo_.push_back('<');
    cuerpo_.append(fila_plantilla.name());
    for (pugi::xml_attribute a : fila_plantilla.attributes()) {
        if (std::string_view(a.name()) == "spans") continue;
        cuerpo_.push_back(' ');
        cuerpo_.append(a.name());
        cuerpo_.append("=\"");
        anadir_atributo(cuerpo_, a.value());
        cuerpo_.push_back('"');
    }
    cuerpo_.push_back('>');

    size_t k = 0;
    for (uint32_t i = 0; i < valores.size(); ++i) {
        // With template cells in A and D and three values, A is paired with the first value and D
        // is left for the loop after this one, which copies what lies beyond the titles.
        while (k < celdas.size() && celdas[k].columna < i + 1)
            imprimir(celdas[k++].nodo, cuerpo_);
        const pugi::xml_node* propia = nullptr;
        if (k < celdas.size() && celdas[k].columna == i + 1) propia = &celdas[k++].nodo;
        const uint8_t cambios = cambios_de(i);
        uint32_t base = fila_con_estilo ? base_fila : estilo_columna_[i];
        // The nearest style wins: the cell's own, then the row's, then the column's. A cell
        // without "s" has style 0 and does not inherit the other two.
        if (propia) base = numero_de(propia->attribute("s").value());
        if (std::holds_alternative<SinValor>(valores[i])) {
            // Derived without the per-column cache, since base may come from the cell or the row
            // here.
            uint32_t estilo = estilos_.derivar(base, cambios);
            if (propia) {
                copiar_celda(*propia, estilo, estilo != base);
            } else if (estilo != base) {
                inicio_celda(i, estilo);
                cuerpo_.append("/>");
            }
            continue;
        }
        // celda() writes a value and no formula, so the template's formula disappears from this
        // cell. The flag tells the caller about it.
        if (propia && hijo(*propia, "f")) tapo_formulas_ = true;
        // Passing reemplaza for an existing cell makes an empty text write an empty cell, which
        // clears the template's content.
        celda(i, valores[i], base, cambios, false, propia != nullptr);
    }
    while (k < celdas.size())
        imprimir(celdas[k++].nodo, cuerpo_);
    cuerpo_.append("</");
    cuerpo_.append(fila_plantilla.name());
    cuerpo_.push_back('>');
}

// List of ranges separated by spaces, as sqref expects, one per order column and starting in row
// 2, below the titles. With the order in column C and last row 10 it gives "C2:C10"; with last row
// 1 it is empty.
std::string HojaXml::rango_pedido(uint32_t ultima) const {
    std::string rango;
    for (uint32_t i = 0; i < pedido_.size(); ++i) {
        if (!pedido_[i] || ultima < 2) continue;
        if (!rango.empty()) rango.push_back(' ');
        anadir_rango(rango, 2, i + 1, ultima, i + 1);
    }
    return rango;
}

// Inserts what the order needs outside the rows, before any of them is known. An empty range at
// this point means that there is no order column, and then validacion_ stays null.
void HojaXml::preparar_partes_finales() {
    pugi::xml_node proteccion = hijo(raiz_, "sheetProtection");
    if (!proteccion) {
        proteccion = insertar_en_orden(raiz_, "sheetProtection", orden_hoja);
        poner(proteccion, "objects", "1");
        poner(proteccion, "scenarios", "1");
        // Que el cliente pueda ensanchar columnas y filas para leer los nombres largos.
        poner(proteccion, "formatColumns", "0");
        poner(proteccion, "formatRows", "0");
    }
    // Sin contraseña: la protección evita errores al llenar, no es un secreto. Si la
    // plantilla ya traía una (con o sin contraseña), se respeta y solo se activa.
    poner(proteccion, "sheet", "1");

    const std::string rango = rango_pedido(max_filas);
    if (rango.empty()) return;
    validaciones_ = hijo(raiz_, "dataValidations");
    if (validaciones_) {
        // Saved so that completar_partes_finales() can put the template back exactly, telling a
        // missing count from one that was present.
        habia_cuenta_ = bool(validaciones_.attribute("count"));
        cuenta_original_ = validaciones_.attribute("count").value();
    } else {
        validaciones_ = insertar_en_orden(raiz_, "dataValidations", orden_hoja);
        validaciones_nuevas_ = true;
    }
    // The new elements carry the template's own prefix; without it they would fall outside the
    // sheet's namespace when that uses "x:".
    pugi::xml_node v = validaciones_.append_child((p_ + "dataValidation").c_str());
    poner(v, "type", "decimal");
    poner(v, "operator", "greaterThanOrEqual");
    poner(v, "allowBlank", "1");
    poner(v, "showErrorMessage", "1");
    poner(v, "errorTitle", "Cantidad no válida");
    poner(
        v, "error",
        ("En la columna " + titulo_pedido_ + " solo se admiten números mayores o iguales que cero.")
            .c_str());
    // Runs down to the last row of a sheet for now, the longest text this attribute can need;
    // completar_partes_finales() shortens it.
    poner(v, "sqref", rango.c_str());
    v.append_child((p_ + "formula1").c_str()).text().set("0");
    // Recounted from the children instead of adding one to the old count, which may be missing.
    // Comparing local names works with or without a prefix.
    size_t cuantas = 0;
    for (pugi::xml_node n : validaciones_.children())
        cuantas += nombre_local(n) == "dataValidation";
    poner(validaciones_, "count", std::to_string(cuantas).c_str());
    validacion_ = v;
}

// Must run after the last fila(), when ultima_fila_ is final, and before the nodes behind
// <sheetData> are printed.
void HojaXml::completar_partes_finales() {
    if (!validacion_) return;
    const std::string rango = rango_pedido(ultima_fila_);
    if (!rango.empty()) {
        poner(validacion_, "sqref", rango.c_str());
        return;
    }
    // Sin filas de datos no hay nada que validar: la plantilla queda como venía.
    validaciones_.remove_child(validacion_);
    validacion_ = {};
    // Undoes preparar_partes_finales(): a container added there is removed whole, while one from
    // the template gets back its count or its absence.
    if (validaciones_nuevas_)
        raiz_.remove_child(validaciones_);
    else if (habia_cuenta_)
        poner(validaciones_, "count", cuenta_original_.c_str());
    else
        validaciones_.remove_attribute("count");
}

std::string HojaXml::terminar() {
    // The largest number serves as a bound to flush the template rows that lie below the last
    // order row.
    copiar_filas_hasta(std::numeric_limits<uint32_t>::max());
    cuerpo_.append("</");
    cuerpo_.append(datos_.name());
    cuerpo_.push_back('>');
    completar_partes_finales();

    // Lo usado: lo que ya tenía la plantilla y el rectángulo del pedido.
    uint32_t f1 = fila_min_, f2 = fila_max_, c1 = col_min_, c2 = col_max_;
    // The order's rectangle starts at A1. If the template uses B3:H5 and the order has 4 columns
    // and 10 rows, the union is A1:H10. With no rows written, the template's own extent is kept.
    if (ultima_fila_ > 0 && !pedido_.empty()) {
        f1 = 1;
        c1 = 1;
        f2 = std::max(f2, ultima_fila_);
        c2 = std::max<uint32_t>(c2, uint32_t(pedido_.size()));
    }
    std::string dimension;
    // Zeros mean that there is not a single cell; "A1" is the usual dimension of an empty sheet.
    if (f1 == 0 || c1 == 0)
        dimension = "A1";
    else
        anadir_rango(dimension, f1, c1, f2, c2);
    std::string prefijo = prefijo_parte(dimension);
    for (pugi::xml_node n = datos_.next_sibling(); n; n = n.next_sibling())
        imprimir(n, cuerpo_);
    cuerpo_.append("</");
    cuerpo_.append(raiz_.name());
    cuerpo_.push_back('>');
    // Hands over the last block whatever its size, since the threshold no longer applies.
    entregar();

    // Todo lo que cambia delante de <sheetData> se reservó con su largo mayor; lo que sobra
    // se rellena con blancos dentro de la etiqueta de <sheetData>, donde el XML los admite.
    if (prefijo.size() > largo_prefijo_ || prefijo.empty() || prefijo.back() != '>')
        throw Error(CodigoError::escritura,
                    "El principio de la hoja de pedido no cabe en el lugar reservado.");
    // The blanks go just before the final ">". With dimension "A1:F20", 6 characters against the
    // 27 reserved, 21 blanks are inserted, and the prefix fills its space to the byte.
    prefijo.insert(prefijo.size() - 1, largo_prefijo_ - prefijo.size(), ' ');
    return prefijo;
}

}  // namespace veldra::hoja::escritura
