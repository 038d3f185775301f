/*
 * Turns the order sheet's work table into a product catalogue and splits it into pages. Reading
 * filters the records, formats their figures as text, finds their images and notes whether the
 * groups come in order; paging then relies on that mark to decide between group bands and
 * continuous rows. Separators are taken from the session while reading, so poner_coma_decimal must
 * run before it to have any effect on the figures.
 */
#include "nucleo/hoja_pedido/catalogo.h"

#include <filesystem>

#include "expresion/expresion.h"
#include "nucleo/comun/texto.h"
#include "nucleo/controles/formas_reglas.h"
#include "nucleo/hoja_pedido/imagen_catalogo.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

constexpr const char* alias_salida = "salida01";

// Returns a negative index for a missing optional column, which the caller uses to leave out the
// stock figure.
int columna(const tablas::Tabla& t, std::string_view nombre, bool obligatoria) {
    int i = t.indice(nombre);
    if (i < 0 && obligatoria)
        throw Error(CodigoError::campo_inexistente,
                    "La tabla de trabajo no tiene la columna " + std::string(nombre) +
                        ": no sirve para el catálogo.",
                    "leer_catalogo");
    return i;
}

std::string texto(const tablas::Registro& r, int i) {
    return std::string(recortar(r.valor(i).texto()));
}

// La existencia con los decimales de su campo y sus miles.
std::string mascara_existencia(int decimales) {
    // Two decimals give 999,999,999,999.99; with none, the mask has no point.
    std::string m = "999,999,999,999";
    if (decimales > 0) m += "." + std::string(size_t(decimales), '9');
    return m;
}

}  // namespace

std::string numero_catalogo(const Entorno& e, double valor, std::string_view mascara) {
    // La máscara se escribe siempre al modo de Estados Unidos; los separadores en vigor se
    // ponen después, carácter por carácter, para no confundir uno con otro.
    std::string con_mascara = texto_celda(tablas::Valor(valor), mascara);
    std::string r;
    // With comma as decimal separator, 1,234.50 becomes 1.234,50. Two successive replacements over
    // the whole text would give 1,234,50.
    for (char c : con_mascara) {
        if (c == ',')
            r += e.separador_miles;
        else if (c == '.')
            r += e.punto_decimal;
        else
            r += c;
    }
    return r;
}

void poner_coma_decimal(Sesion& s) {
    s.g.c_elpunto = std::string(",");
    s.g.c_lacoma = std::string(".");
    s.entorno.punto_decimal = s.g.c_elpunto;
    s.entorno.separador_miles = s.g.c_lacoma;
}

// Only one format is accepted, ignoring case and surrounding blanks.
void comprobar_formato(std::string_view formato) {
    if (mayusculas(recortar(formato)) != mayusculas(formato_catalogo))
        throw Error(CodigoError::archivo_inexistente,
                    "No existe el formato de informe \"" + std::string(recortar(formato)) + "\".",
                    "repwindow");
}

Catalogo leer_catalogo(const Sesion& s, tablas::Tabla& salida, const std::string& titulo,
                       const std::string& condicion) {
    // Columns are resolved before the scan, so an unsuitable table fails before any record is
    // read.
    const int i_codigo = columna(salida, "codigo", true);
    const int i_nombre = columna(salida, "nombre", true);
    const int i_grupo = columna(salida, "grupo", true);
    const int i_precio = columna(salida, "precio", true);
    const int i_dispone = columna(salida, "dispone", false);

    Catalogo c;
    c.titulo = titulo;
    c.empresa = std::string(recortar(s.g.mi_empresa));
    c.con_existencia = i_dispone >= 0;
    const std::string m_existencia =
        c.con_existencia ? mascara_existencia(salida.campos()[size_t(i_dispone)].decimales) : "";

    std::optional<expresion::Expresion> cumple;
    // A blank condition leaves cumple empty and lets all records through; otherwise it is compiled
    // once and evaluated per record.
    if (!recortar(condicion).empty()) {
        expresion::Ambito ambito(salida, alias_salida);
        ambito.con_variables(&s.variables());
        expresion::OpcionesExpresion op;
        op.comparacion = expresion::Comparacion::consulta;
        op.reloj = s.reloj;
        cumple = expresion::Expresion::compilar_condicion(condicion, ambito, op);
    }
    const CarpetaImagenes imagenes(s);
    bool en_orden = true;
    salida.recorrer([&](const tablas::Registro& r) {
        if (cumple && !cumple->cumple(r)) return true;
        ProductoCatalogo p;
        p.codigo = texto(r, i_codigo);
        // La hoja guarda el código tras un apóstrofo (la marca de texto de la hoja de
        // cálculo); la imagen se llama como el código.
        if (!p.codigo.empty() && p.codigo.front() == '\'') p.codigo.erase(0, 1);
        p.nombre = texto(r, i_nombre);
        p.grupo = texto(r, i_grupo);
        p.precio = numero_catalogo(s.entorno, r.valor(i_precio).numero(), s.g.xpic1);
        if (c.con_existencia)
            p.existencia = numero_catalogo(s.entorno, r.valor(i_dispone).numero(), m_existencia);
        p.imagen = f_img_compa(s, p.codigo, imagenes);
        // Compares with the last accepted product, so filtered records do not count. Groups A, A,
        // B are in order; A, B, A are not, because the last A sorts before B.
        if (!c.productos.empty() && p.grupo < c.productos.back().grupo) en_orden = false;
        c.productos.push_back(std::move(p));
        return true;
    });
    // Products keep the table's order. When groups are scattered, the bands are dropped, as the
    // same group would otherwise get several.
    c.por_grupos = en_orden && !c.productos.empty();
    return c;
}

Catalogo leer_catalogo(Sesion& s, const std::string& titulo, const std::string& condicion) {
    // A table already open in the session is read where it is; otherwise the file is opened
    // read-only just for this call. The catalogue holds its own texts, so it outlives that
    // opening.
    if (s.areas.abierta(alias_salida))
        return leer_catalogo(s, s.areas.tabla(alias_salida), titulo, condicion);
    const std::string ruta = s.en_trabajo(std::string(alias_salida) + ".dbf");
    std::error_code ec;
    // The error code form does not throw: a path that cannot be examined ends in the same message
    // as a missing file.
    if (!std::filesystem::is_regular_file(ruta, ec))
        throw Error(
            CodigoError::archivo_inexistente,
            "No se encuentra la tabla de trabajo " + ruta + ": genere primero la hoja de pedido.",
            "imp_reporte");
    tablas::OpcionesApertura op;
    op.solo_lectura = true;
    auto t = tablas::Tabla::abrir(ruta, op);
    return leer_catalogo(s, *t, titulo, condicion);
}

std::vector<PaginaCatalogo> paginar_catalogo(const Catalogo& c, const MedidasCatalogo& m) {
    const int banda = c.por_grupos ? m.alto_banda : 0;
    // Guarantees progress: with zero columns fin would stay at i and the loop would not end, and a
    // fresh page must have room for a band and a row.
    if (m.columnas < 1 || m.alto_renglon < 1 || m.alto_cuerpo < banda + m.alto_renglon)
        throw Error(CodigoError::argumento_invalido,
                    "La página del catálogo es demasiado pequeña para un renglón de productos.",
                    "paginar_catalogo");
    // An empty catalogue still gives one blank page.
    std::vector<PaginaCatalogo> paginas(1);
    int libre = m.alto_cuerpo;
    auto nueva_pagina = [&] {
        paginas.emplace_back();
        libre = m.alto_cuerpo;
    };
    size_t i = 0;
    while (i < c.productos.size()) {
        const std::string& grupo = c.productos[i].grupo;
        // Con grupos, un renglón no mezcla dos; sin ellos, toma los que quepan.
        size_t fin = i;
        // With three columns, a group of five gives rows of three and two.
        while (fin < c.productos.size() && fin - i < size_t(m.columnas) &&
               (!c.por_grupos || c.productos[fin].grupo == grupo))
            ++fin;
        const bool empieza_grupo = c.por_grupos && (i == 0 || c.productos[i - 1].grupo != grupo);
        if (empieza_grupo) {
            // La banda y al menos un renglón, o a la página siguiente.
            if (libre < banda + m.alto_renglon) nueva_pagina();
            paginas.back().push_back({true, grupo, false, {}});
            libre -= banda;
        } else if (libre < m.alto_renglon) {
            nueva_pagina();
            if (c.por_grupos) {
                // The group continues here, so its band is repeated with the third field true, and
                // its height is taken off the new page as well.
                paginas.back().push_back({true, grupo, true, {}});
                libre -= banda;
            }
        }
        // Rows store positions in c.productos, not copies, so the pages are valid only with that
        // catalogue in the same order.
        RenglonCatalogo r;
        for (size_t k = i; k < fin; ++k)
            r.productos.push_back(k);
        paginas.back().push_back(std::move(r));
        libre -= m.alto_renglon;
        i = fin;
    }
    return paginas;
}

}  // namespace veldra::nucleo
