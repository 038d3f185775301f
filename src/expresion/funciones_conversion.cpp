// Fechas, horas y conversiones entre números y textos. Las fechas se escriben día, mes y
// año con cuatro cifras (31/12/2024), como las muestra el programa.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "error_expresion.h"
#include "funciones_grupos.h"
#include "operaciones.h"

namespace veldra::expresion {

namespace {

// Keeps only the last two digits: 7 gives "07" and 123 gives "23". Four-digit years are therefore
// written as two calls, with the year divided by 100 and its remainder. The value must not be
// negative.
void dos_cifras(int v, std::string& d) {
    d.push_back(char('0' + v / 10 % 10));
    d.push_back(char('0' + v % 10));
}

// Número con `decimales` cifras tras el punto; sin el signo de un cero negativo.
void fijo(double v, int decimales, std::string& d) {
    // Fixed notation can need 309 digits before the point for the largest double, so 400 leaves
    // room for the sign, the point and the 18 decimals that str() allows at most.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimales);
    std::string_view s(buf, size_t(r.ptr - buf));
    // A text made only of '-', '0' and '.' is a zero, so "-0.00" becomes "0.00", while "-0.01"
    // keeps its sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string_view::npos) s.remove_prefix(1);
    d.append(s);
}

void str(const detalle::Argumentos& a, Celda& r, const ContextoFuncion& ctx) {
    long long largo = a.size() > 1 ? detalle::entero_de(*a[1]) : 10;
    long long dec = a.size() > 2 ? detalle::entero_de(*a[2]) : 0;
    std::string& t = r.poner_texto();
    // Leaves before the conversions to size_t, where a negative width would become an enormous
    // one; the result is the empty text.
    if (largo <= 0) return;
    comprobar_largo(size_t(largo), ctx.columna);
    contar_producido(size_t(largo), *ctx.producido, ctx.columna);
    // With at least 0 decimals, the loop below always makes one pass.
    dec = std::clamp(dec, 0LL, 18LL);
    // Si no cabe, primero se sacrifican decimales; si ni así, asteriscos.
    std::string s;
    // Each pass rounds the original number again, not the previous result, so rounding errors
    // don't add up. With 123.456, width 5 and 2 decimals, "123.46" takes six characters, so the
    // next pass gives "123.5", which fits.
    for (long long d = dec; d >= 0; --d) {
        s.clear();
        fijo(detalle::redondear(a[0]->numero, int(d)), int(d), s);
        if (s.size() <= size_t(largo)) {
            t.assign(size_t(largo) - s.size(), ' ').append(s);
            return;
        }
    }
    t.assign(size_t(largo), '*');
}

// Reads the longest numeric prefix and ignores what follows: "12abc" gives 12 and "abc" gives 0.
double val(std::string_view s) {
    size_t i = s.find_first_not_of(" \t");
    if (i == std::string_view::npos) return 0;
    bool negativo = false;
    // The sign is taken apart because from_chars rejects a leading '+'; the minus is applied at
    // the end.
    if (s[i] == '+' || s[i] == '-') negativo = s[i++] == '-';
    auto cifra = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    size_t inicio = i;
    while (cifra(i))
        ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (cifra(i))
            ++i;
    }
    // Without a digit there is no number, as in "-" or "."; "5." and ".5" do pass.
    if (i == inicio || (i == inicio + 1 && s[inicio] == '.')) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        // The exponent counts only if a digit follows it: "1e3" is 1000, but "12e" stays 12.
        if (cifra(k)) {
            i = k;
            while (cifra(i))
                ++i;
        }
    }
    double v = 0;
    auto r = std::from_chars(s.data() + inicio, s.data() + i, v);
    if (r.ec != std::errc() || !std::isfinite(v)) return 0;
    return negativo ? -v : v;
}

// "d/m/aaaa" con / - o . entre las partes; un año de una o dos cifras es de este siglo
// hasta el 49 y del anterior desde el 50. Lo que no es una fecha da la fecha vacía.
tablas::Fecha ctod(std::string_view s) {
    size_t i = 0;
    auto blancos = [&] {
        while (i < s.size() && s[i] == ' ')
            ++i;
    };
    // Returns the value and, in cifras, how many digits it read, which tells a missing part from a
    // written zero. Digits beyond maximo stay unread and make the next check fail.
    auto entero = [&](int maximo, int& cifras) {
        int v = 0;
        cifras = 0;
        while (cifras < maximo && i < s.size() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i++] - '0');
            ++cifras;
        }
        return v;
    };
    auto separador = [&] {
        if (i < s.size() && (s[i] == '/' || s[i] == '-' || s[i] == '.')) {
            ++i;
            return true;
        }
        return false;
    };
    blancos();
    int cd, cm, ca;
    int dia = entero(2, cd);
    if (!cd || !separador()) return {};
    int mes = entero(2, cm);
    if (!cm || !separador()) return {};
    int anio = entero(4, ca);
    if (!ca) return {};
    blancos();
    if (i != s.size()) return {};
    // The number of digits decides, not the value: "49" becomes 2049, but "0049" stays year 49.
    if (ca <= 2) anio += anio < 50 ? 2000 : 1900;
    tablas::Fecha f{anio, mes, dia};
    return f.valida() && anio > 0 ? f : tablas::Fecha{};
}

}  // namespace

namespace detalle {

// Appends without clearing the destination, and an empty date takes the same ten characters as a
// written one.
void escribir_dtoc(const tablas::Fecha& f, std::string& d) {
    if (f.vacia()) {
        d.append("  /  /    ");
        return;
    }
    dos_cifras(f.dia, d);
    d.push_back('/');
    dos_cifras(f.mes, d);
    d.push_back('/');
    dos_cifras(f.anio / 100, d);
    dos_cifras(f.anio % 100, d);
}

// Milliseconds are truncated, not rounded: 86399999 gives 23:59:59.
void escribir_hora(int32_t ms, std::string& d) {
    int s = ms / 1000;
    dos_cifras(s / 3600, d);
    d.push_back(':');
    dos_cifras(s / 60 % 60, d);
    d.push_back(':');
    dos_cifras(s % 60, d);
}

void aplicar_conversion(const DescripcionFuncion& d, const Argumentos& a, Celda& r,
                        const ContextoFuncion& ctx) {
    auto ahora = [&] { return ctx.reloj && *ctx.reloj ? (*ctx.reloj)() : tablas::ahora_local(); };
    switch (d.funcion) {
        // With the year first, text order matches date order, and the eight blanks of an empty
        // date sort before any digit.
        case Funcion::dtos: {
            const tablas::Fecha& f = a[0]->fecha;
            std::string& t = r.poner_texto();
            if (f.vacia()) {
                t.assign(8, ' ');
                return;
            }
            dos_cifras(f.anio / 100, t);
            dos_cifras(f.anio % 100, t);
            dos_cifras(f.mes, t);
            dos_cifras(f.dia, t);
            return;
        }
        case Funcion::dtoc:
            return escribir_dtoc(a[0]->fecha, r.poner_texto());
        case Funcion::ctod:
            return r.poner_fecha(ctod(a[0]->texto));
        case Funcion::date:
            return r.poner_fecha(ahora().fecha);
        case Funcion::time:
            return escribir_hora(ahora().milisegundos, r.poner_texto());
        case Funcion::year:
            return r.poner_numero(a[0]->fecha.anio);
        case Funcion::month:
            return r.poner_numero(a[0]->fecha.mes);
        case Funcion::day:
            return r.poner_numero(a[0]->fecha.dia);
        case Funcion::str:
            return str(a, r, ctx);
        case Funcion::val:
            return r.poner_numero(val(a[0]->texto));
        default:
            break;
    }
}

}  // namespace detalle

void texto_de_celda(const Celda& c, std::string& d) {
    switch (c.tipo) {
        case Tipo::texto:
            d.append(c.texto);
            return;
        case Tipo::numero: {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, c.numero);
            d.append(buf, r.ptr);
            return;
        }
        case Tipo::fecha:
            return detalle::escribir_dtoc(c.fecha, d);
        case Tipo::fecha_hora:
            detalle::escribir_dtoc(c.fecha, d);
            // An empty date drops its time too, so only the blank date pattern is written.
            if (c.fecha.vacia()) return;
            d.push_back(' ');
            return detalle::escribir_hora(c.milisegundos, d);
        case Tipo::logico:
            d.append(c.logico ? ".T." : ".F.");
            return;
        default:
            d.append(".NULL.");
            return;
    }
}

}  // namespace veldra::expresion
