// Las funciones de texto. Las posiciones y los largos cuentan caracteres.

#include <algorithm>

#include "error_expresion.h"
#include "funciones_grupos.h"
#include "operaciones.h"
#include "texto_utf8.h"

namespace veldra::expresion::detalle {

namespace {

// Cuenta de caracteres pedida por un argumento: negativa es 0; más del tope es error.
size_t cuenta(const Celda& c, int columna) {
    long long n = entero_de(c);
    if (n <= 0) return 0;
    comprobar_largo(size_t(n), columna);
    return size_t(n);
}

// Removes blanks (the space character, not tabs) from the chosen ends. The result is a view into
// `s`, so the source text must outlive it; a text of blanks alone becomes empty.
std::string_view recorte(std::string_view s, bool izquierda, bool derecha) {
    if (izquierda) {
        size_t a = s.find_first_not_of(' ');
        s.remove_prefix(a == std::string_view::npos ? s.size() : a);
    }
    if (derecha) {
        size_t b = s.find_last_not_of(' ');
        s = s.substr(0, b == std::string_view::npos ? 0 : b + 1);
    }
    return s;
}

// Posición en bytes de la aparición número `n` (desde 1) de `aguja`, sin solaparse;
// npos si no la hay. `desde_el_final` cuenta desde la derecha.
size_t aparicion(std::string_view pajar, std::string_view aguja, long long n, bool desde_el_final) {
    // An empty needle would match everywhere without moving forward, so it counts as not found, as
    // does an occurrence number below 1.
    if (aguja.empty() || n < 1) return std::string_view::npos;
    if (!desde_el_final) {
        size_t p = 0;
        for (;;) {
            p = pajar.find(aguja, p);
            if (p == std::string_view::npos || --n == 0) return p;
            // Skipping the whole match prevents overlaps: "aa" is found in "aaaa" at bytes 0 and
            // 2, not at 1.
            p += aguja.size();
        }
    }
    size_t fin = pajar.size();
    for (;;) {
        if (fin < aguja.size()) return std::string_view::npos;
        size_t p = pajar.substr(0, fin).rfind(aguja);
        if (p == std::string_view::npos || --n == 0) return p;
        // The next search sees just what lies before this match. From the right, "aa" in "aaaaa"
        // is found at 3 and then 1, whereas from the left it is at 0 and 2.
        fin = p;
    }
}

void rellenar(const DescripcionFuncion& d, const Argumentos& a, Celda& r,
              const ContextoFuncion& ctx) {
    // Holds the converted text when the argument is not text. `s` is a view into it, so it has to
    // live until the end of the function.
    std::string propio;
    std::string_view s;
    if (a[0]->tipo == Tipo::texto) {
        s = a[0]->texto;
    } else {
        texto_de_celda(*a[0], propio);
        s = propio;
    }
    size_t ancho = cuenta(*a[1], ctx.columna);
    std::string_view relleno = " ";
    // Of the filler just the first character is used, whatever its size in bytes; an absent or
    // empty filler leaves the blank.
    if (a.size() > 2 && !a[2]->texto.empty())
        relleno = std::string_view(a[2]->texto).substr(0, byte_del_caracter(a[2]->texto, 1));
    size_t largo = largo_caracteres(s);
    std::string& t = r.poner_texto();
    // A text that already fills the width is cut to its first `ancho` characters, for the three
    // PAD functions alike: PADL also keeps the left part.
    if (largo >= ancho) {
        t.assign(s.substr(0, byte_del_caracter(s, ancho)));
        return;
    }
    size_t falta = ancho - largo;
    // PADC gives the odd filler to the right: three characters in a width of 8 lack 5, so 2 go
    // before and 3 after.
    size_t izquierda = d.funcion == Funcion::padl   ? falta
                       : d.funcion == Funcion::padc ? falta / 2
                                                    : 0;
    // The limit counts bytes, and a filler such as "é" takes two, so the missing characters are
    // multiplied by its size.
    contar_producido(s.size() + falta * relleno.size(), *ctx.producido, ctx.columna);
    for (size_t i = 0; i < izquierda; ++i)
        t.append(relleno);
    t.append(s);
    for (size_t i = izquierda; i < falta; ++i)
        t.append(relleno);
}

// Copies the text piece by piece, replacing the chosen occurrences of `buscar`. By default the
// replacement is empty, which deletes, the start is occurrence 1 and the count of -1 means no
// limit.
void reemplazar(const Argumentos& a, Celda& r, const ContextoFuncion& ctx) {
    std::string_view s = a[0]->texto, buscar = a[1]->texto;
    std::string_view poner = a.size() > 2 ? std::string_view(a[2]->texto) : std::string_view();
    long long desde = a.size() > 3 ? entero_de(*a[3]) : 1;
    long long veces = a.size() > 4 ? entero_de(*a[4]) : -1;
    std::string& t = r.poner_texto();
    if (buscar.empty()) {
        t.assign(s);
        return;
    }
    size_t p = 0;
    long long n = 0;
    for (;;) {
        size_t q = s.find(buscar, p);
        if (q == std::string_view::npos) break;
        ++n;
        // `desde` is the first occurrence to change and `veces` how many: with 2 and 2, the second
        // and third change, since n must be at least 2 and below 4.
        bool cambia = n >= desde && (veces < 0 || n < desde + veces);
        t.append(s.substr(p, q - p));
        t.append(cambia ? poner : buscar);
        // The search resumes after the match in the source, so inserted text is not searched
        // again: "a" for "aa" in "aba" ends as "aabaa".
        p = q + buscar.size();
        // Un carácter ocupa a lo sumo cuatro bytes: pasado eso, seguro que sobra.
        if (t.size() > 4 * limite_texto) comprobar_largo(limite_texto + 1, ctx.columna);
    }
    t.append(s.substr(p));
    // There are never more characters than bytes, so they need counting just when the bytes exceed
    // the limit.
    if (t.size() > limite_texto) comprobar_largo(largo_caracteres(t), ctx.columna);
    contar_producido(t.size(), *ctx.producido, ctx.columna);
}

}  // namespace

void aplicar_texto(const DescripcionFuncion& d, const Argumentos& a, Celda& r,
                   const ContextoFuncion& ctx) {
    // The first argument must exist even for SPACE, where it is a number and this reference goes
    // unused. `r` has to be a cell apart from the arguments, because they are read while its text
    // is being filled.
    const std::string& s = a[0]->texto;
    switch (d.funcion) {
        case Funcion::upper:
            return a_mayusculas(s, r.poner_texto());
        case Funcion::lower:
            return a_minusculas(s, r.poner_texto());
        case Funcion::alltrim:
            r.poner_texto().assign(recorte(s, true, true));
            return;
        case Funcion::trim:
        case Funcion::rtrim:
            r.poner_texto().assign(recorte(s, false, true));
            return;
        case Funcion::ltrim:
            r.poner_texto().assign(recorte(s, true, false));
            return;
        case Funcion::left: {
            long long n = entero_de(*a[1]);
            // Character counts are turned into byte offsets before cutting, so a multibyte
            // character is not split.
            r.poner_texto().assign(s, 0, n <= 0 ? 0 : byte_del_caracter(s, size_t(n)));
            return;
        }
        case Funcion::right: {
            long long n = entero_de(*a[1]);
            size_t largo = largo_caracteres(s);
            // RIGHT works out how many characters to drop from the left: 2 of "abcde" drops 3 and
            // leaves "de". Asking for the full length or more drops none; zero or less drops
            // everything.
            size_t quitar = n <= 0 ? largo : size_t(n) >= largo ? 0 : largo - size_t(n);
            r.poner_texto().assign(s, byte_del_caracter(s, quitar));
            return;
        }
        case Funcion::substr: {
            long long inicio = entero_de(*a[1]);
            std::string& t = r.poner_texto();
            // A start below 1 gives an empty text rather than being moved up to 1.
            if (inicio < 1) return;
            size_t b = byte_del_caracter(s, size_t(inicio - 1));
            if (a.size() < 3) {
                t.assign(s, b);
                return;
            }
            long long n = entero_de(*a[2]);
            if (n <= 0) return;
            // The length is measured on what remains after the start: for "abcdef", 3, 2 the rest
            // is "cdef" and its first two characters are "cd".
            std::string_view resto = std::string_view(s).substr(b);
            t.assign(resto.substr(0, byte_del_caracter(resto, size_t(n))));
            return;
        }
        case Funcion::len:
            return r.poner_numero(double(largo_caracteres(s)));
        case Funcion::at:
        case Funcion::rat: {
            long long n = a.size() > 2 ? entero_de(*a[2]) : 1;
            size_t p = aparicion(a[1]->texto, s, n, d.funcion == Funcion::rat);
            if (p == std::string_view::npos) return r.poner_numero(0);
            // The byte offset becomes a character position from 1, which leaves 0 free to mean not
            // found. "o" in "año" is at byte 3 and position 3, because ñ takes two bytes.
            return r.poner_numero(double(columna_de(a[1]->texto, p)));
        }
        case Funcion::occurs: {
            double n = 0;
            // Without this test an empty text would be found again and again at the same place and
            // the loop would not end.
            if (!s.empty())
                for (size_t p = a[1]->texto.find(s); p != std::string::npos;
                     p = a[1]->texto.find(s, p + s.size()))
                    ++n;
            return r.poner_numero(n);
        }
        case Funcion::strtran:
            return reemplazar(a, r, ctx);
        case Funcion::padl:
        case Funcion::padr:
        case Funcion::padc:
            return rellenar(d, a, r, ctx);
        case Funcion::space: {
            size_t n = cuenta(*a[0], ctx.columna);
            contar_producido(n, *ctx.producido, ctx.columna);
            r.poner_texto().assign(n, ' ');
            return;
        }
        case Funcion::replicate: {
            long long n = entero_de(*a[1]);
            std::string& t = r.poner_texto();
            if (n <= 0 || s.empty()) return;
            // Bytes sueltos de continuación (UTF-8 roto) no cuentan como caracteres: al menos
            // uno, para no dividir entre cero.
            size_t largo = std::max<size_t>(largo_caracteres(s), 1);
            // Dividing the limit instead of multiplying the count avoids overflow. Passing one
            // more than the limit forces the error.
            if (size_t(n) > limite_texto / largo) comprobar_largo(limite_texto + 1, ctx.columna);
            contar_producido(s.size() * size_t(n), *ctx.producido, ctx.columna);
            for (long long i = 0; i < n; ++i)
                t.append(s);
            return;
        }
        default:
            break;
    }
}

}  // namespace veldra::expresion::detalle
