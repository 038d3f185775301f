/*
 * Turns rows 1 and 2 of a sheet into field definitions, then converts single cells against them.
 * Row 2 settles whether a column is read and with which type, and row 1 gives it its name. The
 * ColumnaHoja built there is what valor_de_celda later needs for each cell, so the columns have to
 * be worked out first. Both steps report problems through fallar, which throws, so a sheet
 * rejected halfway yields no partial list.
 */
#include "nucleo/pedido/lectura_hoja_columnas.h"

#include <charconv>

#include "hoja/lector_error.h"
#include "nucleo/comun/texto.h"
#include "tablas/error.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

using hoja::Celda;
using hoja::TipoCelda;
using hoja::lectura::referencia;

namespace {

// Lo que quita del encabezado: los blancos de ASCII y el espacio duro (U+00A0), que las
// hojas meten al pegar texto de una página web.
size_t largo_blanco(std::string_view s, size_t i) {
    // Returns how many bytes to skip, not a yes or no: the hard space takes two bytes in UTF-8. A
    // C2 byte followed by anything else starts another character and gives 0, so that character is
    // kept whole.
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') return 1;
    if (c == '\xC2' && i + 1 < s.size() && s[i + 1] == '\xA0') return 2;
    return 0;
}

// Compares ASCII ranges, so the bytes of an accented UTF-8 letter fail here whatever the locale.
bool letra(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool nombre_valido(std::string_view n) {
    if (n.empty() || !letra(n[0])) return false;
    for (char c : n)
        if (!letra(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

std::string en_mayusculas(std::string_view n) {
    std::string r(n);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return r;
}

// The text in que continues the sentence after the file name, so it starts in lower case and
// brings its own full stop. Being noreturn is what lets valor_de_celda end in a call to it without
// returning a value.
[[noreturn]] void fallar(CodigoError codigo, const std::string& archivo, const std::string& que) {
    throw Error(codigo, "En «" + hoja::lectura::nombre_visible(archivo) + "» " + que, "cargaexcel",
                archivo);
}

const char* clase(const Celda& c) {
    switch (c.tipo) {
        case TipoCelda::texto:
            return "un texto";
        case TipoCelda::numero:
            return "un número";
        case TipoCelda::fecha:
            return "una fecha";
        case TipoCelda::logico:
            return "un valor lógico";
        case TipoCelda::error:
            return "un error";
        case TipoCelda::vacia:
            break;
    }
    return "nada";
}

const char* clase_de_campo(char tipo) {
    return tipo == 'C' ? "de texto" : tipo == 'N' ? "de números" : "de fechas";
}

// El decimal más corto que vuelve a dar el mismo número, sin exponente y con punto.
std::string texto_de_numero(double v) {
    // The test is also true for -0, which would otherwise come out as "-0".
    if (v == 0) return "0";  // también el -0
    // Fixed notation writes out every zero: the largest double has 309 digits and the tiniest ones
    // need over 320 characters, so 400 is enough.
    char b[400];
    auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed);
    return std::string(b, r.ptr);
}

// Como lo escribe el motor en un N(16,2): redondeado a 2 decimales, sin el signo de un cero.
std::string texto_con_decimales(double v) {
    char b[400];
    auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimales_numero_hoja);
    std::string s(b, r.ptr);
    // Only a negative that rounds to zero loses its sign: -0.004 gives "-0.00" and then "0.00",
    // while "-0.01" contains a 1 and stays as it is.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace

std::string nombre_de_encabezado(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size();) {
        size_t b = largo_blanco(texto, i);
        // When b is 0 this copies one byte and advances, and the addition below adds nothing;
        // otherwise only that addition moves i. One of the two always advances, so the loop ends.
        if (b == 0) r += texto[i++];
        i += b;
    }
    return r;
}

std::vector<ColumnaHoja> columnas_de_hoja(const hoja::Hoja& h, const std::string& archivo) {
    std::vector<ColumnaHoja> columnas;
    for (std::uint32_t c = 1; c <= h.columnas(); ++c) {
        ColumnaHoja col;
        col.columna = c;
        // The type is decided before the title is looked at, so a column with an empty row 2 is
        // skipped even if its title is a number, which would otherwise throw.
        switch (h.celda(2, c).tipo) {
            case TipoCelda::texto:
                col.campo = {"", 'C', ancho_texto_hoja};
                break;
            case TipoCelda::numero:
                col.campo = {"", 'N', ancho_numero_hoja, decimales_numero_hoja};
                break;
            case TipoCelda::fecha:
                col.campo = {"", 'D'};
                break;
            default:
                continue;  // vacía, lógico o error: la columna no se lee
        }
        Celda titulo = h.celda(1, c);
        if (titulo.tipo == TipoCelda::vacia) continue;
        if (titulo.tipo != TipoCelda::texto)
            fallar(CodigoError::tipo_incorrecto, archivo,
                   "la celda " + referencia(1, c) + " tiene " + clase(titulo) +
                       " y debe tener como texto el nombre de su columna.");
        std::string nombre = nombre_de_encabezado(titulo.texto);
        // A title made only of blanks counts as no title and skips the column, instead of failing
        // as an invalid name.
        if (nombre.empty()) continue;
        col.encabezado = std::string(recortar(titulo.texto));
        // The whole name is checked before cutting, so a bad character after the tenth is rejected
        // too. What passes is pure ASCII, so the cut below cannot split a character.
        if (!nombre_valido(nombre))
            fallar(CodigoError::argumento_invalido, archivo,
                   "el nombre de la columna " + referencia(1, c) + ", «" + col.encabezado +
                       "», no sirve de nombre de campo: solo puede llevar letras sin tilde, "
                       "cifras y «_», y debe empezar por una letra.");
        col.campo.nombre = nombre.substr(0, largo_nombre_campo);
        // Compared after the cut and ignoring case: "Registro" is rejected, "Registros" is a
        // different name and passes.
        if (tablas::iguales_sin_mayusculas(col.campo.nombre, "registro"))
            fallar(CodigoError::argumento_invalido, archivo,
                   "la columna " + referencia(1, c) + ", «" + col.encabezado +
                       "», se llama como el campo REGISTRO, que guarda el número de fila.");
        // Compares cut names: "Descripcion1" and "Descripcion2" both become "Descripcio" and
        // clash. Skipped columns are not in the list, so they cannot clash.
        for (const auto& otra : columnas)
            if (tablas::iguales_sin_mayusculas(otra.campo.nombre, col.campo.nombre))
                fallar(CodigoError::argumento_invalido, archivo,
                       "las columnas " + referencia(1, otra.columna) + " («" + otra.encabezado +
                           "») y " + referencia(1, c) + " («" + col.encabezado +
                           "») dan el mismo nombre de campo, " + en_mayusculas(col.campo.nombre) +
                           " (los nombres se cortan en 10 caracteres).");
        columnas.push_back(std::move(col));
    }
    return columnas;
}

tablas::Valor valor_de_celda(const Celda& celda, const ColumnaHoja& col, std::uint32_t fila,
                             const std::string& archivo) {
    const char tipo = col.campo.tipo;
    // Solo los mensajes nombran la celda: no se arma su referencia en cada celda que cabe.
    auto donde = [&] { return "la celda " + referencia(fila, col.columna); };
    if (celda.tipo == TipoCelda::vacia) {
        if (tipo == 'C') return std::string();
        if (tipo == 'N') return tablas::Valor::en_blanco(0.0);
        return tablas::Valor::en_blanco(tablas::Fecha{});
    }
    if (tipo == 'C' && (celda.tipo == TipoCelda::texto || celda.tipo == TipoCelda::numero)) {
        std::string t = celda.tipo == TipoCelda::texto ? std::string(celda.texto)
                                                       : texto_de_numero(celda.numero);
        if (contar_caracteres(t) > size_t(ancho_texto_hoja))
            fallar(CodigoError::desbordamiento_numerico, archivo,
                   "el texto de " + donde() + " pasa de " + std::to_string(ancho_texto_hoja) +
                       " caracteres.");
        return t;
    }
    if (tipo == 'N' && celda.tipo == TipoCelda::numero) {
        std::string s = texto_con_decimales(celda.numero);
        // The width is measured on the rounded text, sign and point included. 9999999999999.99
        // takes exactly 16 characters and fits; 9999999999999.999 rounds up to 10000000000000.00,
        // which takes 17 and fails.
        if (s.size() > size_t(ancho_numero_hoja))
            fallar(CodigoError::desbordamiento_numerico, archivo,
                   "el número de " + donde() + " (" + texto_de_numero(celda.numero) +
                       ") no cabe en la columna " + en_mayusculas(col.campo.nombre) +
                       ", de hasta 16 caracteres con 2 decimales.");
        // The cell's own number is returned, not the rounded text, which serves only to measure.
        return celda.numero;
    }
    if (tipo == 'D' && celda.tipo == TipoCelda::fecha) {
        // Una fecha con hora guarda su día: el campo D no tiene hora.
        tablas::Fecha f{celda.fecha.anio, celda.fecha.mes, celda.fecha.dia};
        if (!f.valida())
            fallar(CodigoError::tipo_incorrecto, archivo,
                   "la fecha de " + donde() + " (" + celda.fecha.iso() + ") no existe.");
        return f;
    }
    // Reached by each pairing not accepted above, such as a text in a number column, or a logical
    // or error cell in any column. For an error cell the message adds the text it carries.
    fallar(CodigoError::tipo_incorrecto, archivo,
           donde() + " tiene " + clase(celda) +
               (celda.tipo == TipoCelda::error ? " (" + std::string(celda.texto) + ")" : "") +
               " y la columna " + en_mayusculas(col.campo.nombre) + " es " + clase_de_campo(tipo) +
               ".");
}

}  // namespace veldra::nucleo
