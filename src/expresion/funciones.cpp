/*
 * Describes the functions of the language and computes them, in two stages that share the
 * signature letters. While compiling, a name is looked up, the known argument types are checked
 * against the signature and a result type is deduced. While evaluating, aplicar checks the actual
 * types again, turns null arguments into a null result and hands the work to the text, conversion
 * or remaining group. IIF and NVL take part only in the first stage, because the evaluator picks
 * their branch itself.
 */
#include "funciones.h"

#include <array>
#include <cmath>
#include <limits>

#include "error_expresion.h"
#include "funciones_grupos.h"
#include "operaciones.h"

namespace veldra::expresion {

using detalle::Argumentos;

namespace {

// Ordenado por nombre; así se reconocen las abreviaturas.
constexpr std::array catalogo{
    DescripcionFuncion{"ABS", Funcion::abs, 1, 1, "n"},
    DescripcionFuncion{"ALLTRIM", Funcion::alltrim, 1, 1, "t"},
    DescripcionFuncion{"AT", Funcion::at, 2, 3, "ttn"},
    DescripcionFuncion{"BETWEEN", Funcion::between, 3, 3, "xxx"},
    DescripcionFuncion{"CTOD", Funcion::ctod, 1, 1, "t"},
    DescripcionFuncion{"DATE", Funcion::date, 0, 0, ""},
    DescripcionFuncion{"DAY", Funcion::day, 1, 1, "d"},
    DescripcionFuncion{"DELETED", Funcion::deleted, 0, 0, ""},
    DescripcionFuncion{"DTOC", Funcion::dtoc, 1, 1, "d"},
    DescripcionFuncion{"DTOS", Funcion::dtos, 1, 1, "d"},
    DescripcionFuncion{"EMPTY", Funcion::empty, 1, 1, "x"},
    DescripcionFuncion{"IIF", Funcion::iif, 3, 3, "lxx"},
    DescripcionFuncion{"INLIST", Funcion::inlist, 2, -1, "xx"},
    DescripcionFuncion{"INT", Funcion::int_, 1, 1, "n"},
    DescripcionFuncion{"ISNULL", Funcion::isnull, 1, 1, "x"},
    DescripcionFuncion{"LEFT", Funcion::left, 2, 2, "tn"},
    DescripcionFuncion{"LEN", Funcion::len, 1, 1, "t"},
    DescripcionFuncion{"LOWER", Funcion::lower, 1, 1, "t"},
    DescripcionFuncion{"LTRIM", Funcion::ltrim, 1, 1, "t"},
    DescripcionFuncion{"MAX", Funcion::max, 2, -1, "xx"},
    DescripcionFuncion{"MIN", Funcion::min, 2, -1, "xx"},
    DescripcionFuncion{"MOD", Funcion::mod, 2, 2, "nn"},
    DescripcionFuncion{"MONTH", Funcion::month, 1, 1, "d"},
    DescripcionFuncion{"NVL", Funcion::nvl, 2, 2, "xx"},
    DescripcionFuncion{"OCCURS", Funcion::occurs, 2, 2, "tt"},
    DescripcionFuncion{"PADC", Funcion::padc, 2, 3, "xnt"},
    DescripcionFuncion{"PADL", Funcion::padl, 2, 3, "xnt"},
    DescripcionFuncion{"PADR", Funcion::padr, 2, 3, "xnt"},
    DescripcionFuncion{"RAT", Funcion::rat, 2, 3, "ttn"},
    DescripcionFuncion{"RECNO", Funcion::recno, 0, 0, ""},
    DescripcionFuncion{"REPLICATE", Funcion::replicate, 2, 2, "tn"},
    DescripcionFuncion{"RIGHT", Funcion::right, 2, 2, "tn"},
    DescripcionFuncion{"ROUND", Funcion::round, 2, 2, "nn"},
    DescripcionFuncion{"RTRIM", Funcion::rtrim, 1, 1, "t"},
    DescripcionFuncion{"SPACE", Funcion::space, 1, 1, "n"},
    DescripcionFuncion{"STR", Funcion::str, 1, 3, "nnn"},
    DescripcionFuncion{"STRTRAN", Funcion::strtran, 2, 5, "tttnn"},
    DescripcionFuncion{"SUBSTR", Funcion::substr, 2, 3, "tnn"},
    DescripcionFuncion{"TIME", Funcion::time, 0, 0, ""},
    DescripcionFuncion{"TRIM", Funcion::trim, 1, 1, "t"},
    DescripcionFuncion{"UPPER", Funcion::upper, 1, 1, "t"},
    DescripcionFuncion{"VAL", Funcion::val, 1, 1, "t"},
    DescripcionFuncion{"YEAR", Funcion::year, 1, 1, "d"},
};

// The first argument must come from the catalogue, whose names are all capital letters, because
// adding the distance from A to a is only meaningful for those. The second may mix both cases:
// each character matches as it is or as the lowercase form.
bool igual_sin_mayusculas(std::string_view mayus, std::string_view minus) {
    if (mayus.size() != minus.size()) return false;
    for (size_t i = 0; i < mayus.size(); ++i)
        if (char(mayus[i] + ('a' - 'A')) != minus[i] && mayus[i] != minus[i]) return false;
    return true;
}

char letra_de(const DescripcionFuncion& d, size_t i) {
    if (d.firma.empty()) return 'x';
    // Arguments past the end of the signature take its last letter, so the sixth value of INLIST
    // is checked as x.
    return i < d.firma.size() ? d.firma[i] : d.firma.back();
}

bool admite(char letra, Tipo t) {
    switch (letra) {
        case 't':
            return t == Tipo::texto;
        case 'n':
            return t == Tipo::numero;
        case 'd':
            return t == Tipo::fecha || t == Tipo::fecha_hora;
        case 'l':
            return t == Tipo::logico;
        // The letter x ends here and accepts every type, null included.
        default:
            return true;
    }
}

const char* que_espera(char letra) {
    switch (letra) {
        case 't':
            return "un texto";
        case 'n':
            return "un número";
        case 'd':
            return "una fecha";
        case 'l':
            return "un valor lógico";
        default:
            return "un valor";
    }
}

// The index counts from 0 and the message from 1, so a number given as the text of LEFT is
// reported as argument 1.
[[noreturn]] void argumento_de_tipo(const DescripcionFuncion& d, size_t i, Tipo t, int columna) {
    throw ErrorExpresion(CodigoError::argumento_invalido,
                         std::string(d.nombre) + " espera " + que_espera(letra_de(d, i)) +
                             " en el argumento " + std::to_string(i + 1) + " y recibe " +
                             (t == Tipo::nulo ? "un nulo" : std::string("un ") + nombre_tipo(t)),
                         columna);
}

// Tipo común de dos ramas (IIF, NVL): el nulo se acomoda al otro.
Tipo comun(Tipo a, Tipo b) {
    if (a == Tipo::nulo) return b;
    if (b == Tipo::nulo || a == b) return a;
    // Branches such as a text and a number have no common type, so the checks on whatever uses the
    // result wait until evaluation.
    return Tipo::desconocido;
}

bool vacio(const Celda& c) {
    // The blank mark is tested before the type, so a cell read from a blank field is empty
    // whatever value it carries.
    if (c.en_blanco) return true;
    switch (c.tipo) {
        case Tipo::texto:
            return c.texto.find_first_not_of(" \t\r\n") == std::string::npos;
        case Tipo::numero:
            return c.numero == 0;
        case Tipo::fecha:
        case Tipo::fecha_hora:
            return c.fecha.vacia();
        case Tipo::logico:
            return !c.logico;
        default:
            return false;  // un nulo no está vacío
    }
}

void aplicar_otras(const DescripcionFuncion& d, const Argumentos& a, Celda& r,
                   const ContextoFuncion& ctx) {
    switch (d.funcion) {
        case Funcion::between: {
            // Both limits are inclusive, and both comparisons run even when the first already
            // decides the answer.
            bool desde = comparar(*a[0], *a[1], ctx.modo, "BETWEEN", ctx.columna) >= 0;
            bool hasta = comparar(*a[0], *a[2], ctx.modo, "BETWEEN", ctx.columna) <= 0;
            return r.poner_logico(desde && hasta);
        }
        case Funcion::inlist:
            // The search starts at 1 because argument 0 is the value sought. It stops at the first
            // match, but the evaluator has already computed all the arguments by then.
            for (size_t i = 1; i < a.size(); ++i)
                if (comparar(*a[0], *a[i], ctx.modo, "INLIST", ctx.columna) == 0)
                    return r.poner_logico(true);
            return r.poner_logico(false);
        case Funcion::round: {
            // The decimals are truncated first, so 2.9 counts as 2. The range check comes before
            // the conversion to int and also bounds the power of ten used in redondear.
            double dec = std::trunc(a[1]->numero);
            if (dec < -15 || dec > 15)
                throw ErrorExpresion(CodigoError::argumento_invalido,
                                     "ROUND admite de -15 a 15 decimales", ctx.columna);
            return r.poner_numero(detalle::redondear(a[0]->numero, int(dec)));
        }
        case Funcion::int_:
            return r.poner_numero(std::trunc(a[0]->numero));
        case Funcion::abs:
            return r.poner_numero(std::fabs(a[0]->numero));
        case Funcion::mod:
            // MOD shares the code of the remainder operator, so both treat their operands and
            // errors alike.
            return operar(Op::resto, *a[0], *a[1], r, ctx.modo, ctx.columna, *ctx.producido);
        case Funcion::max:
        case Funcion::min: {
            // Mismo tipo en todos; los textos se comparan rellenando con blancos.
            const Celda* mejor = a[0];
            std::string nombre(d.nombre);
            for (size_t i = 1; i < a.size(); ++i) {
                int c = comparar(*a[i], *mejor, Comparacion::exacta, nombre.c_str(), ctx.columna);
                // The comparison is strict, so on a tie the earliest argument stays: MAX(3, 7, 7)
                // returns the second one.
                if (d.funcion == Funcion::max ? c > 0 : c < 0) mejor = a[i];
            }
            // The winner belongs to an argument node, so its content is copied into the cell of
            // this node.
            return copiar_celda(*mejor, r);
        }
        case Funcion::deleted:
            // Without a current record DELETED() is false and RECNO() is 0, whereas reading a
            // field would throw.
            return r.poner_logico(ctx.actual && ctx.actual->borrado());
        case Funcion::recno:
            return r.poner_numero(ctx.actual ? double(ctx.actual->numero()) : 0.0);
        default:
            break;
    }
}

}  // namespace

// An exact name wins at once, so a complete name is never ambiguous with a longer one. Otherwise
// the whole catalogue is scanned to count the names that begin with the abbreviation, and more
// than one gives nullptr.
const DescripcionFuncion* buscar_funcion(std::string_view nombre) {
    const DescripcionFuncion* prefijo = nullptr;
    int cuantos = 0;
    for (const auto& d : catalogo) {
        if (igual_sin_mayusculas(d.nombre, nombre)) return &d;
        // The abbreviation must have at least four letters: repl finds REPLICATE, while rep finds
        // nothing.
        if (nombre.size() >= 4 && nombre.size() < d.nombre.size() &&
            igual_sin_mayusculas(d.nombre.substr(0, nombre.size()), nombre)) {
            prefijo = &d;
            ++cuantos;
        }
    }
    return cuantos == 1 ? prefijo : nullptr;
}

const DescripcionFuncion& descripcion_de(Funcion f) {
    static const auto por_funcion = [] {
        // The index is the numeric value of the enumerator, so recno must remain the last one to
        // give the right size. Each enumerator also needs a catalogue entry, or its slot stays
        // null and the dereference below fails. The table is built once, on the first call.
        std::array<const DescripcionFuncion*, size_t(Funcion::recno) + 1> t{};
        for (const auto& d : catalogo)
            t[size_t(d.funcion)] = &d;
        return t;
    }();
    return *por_funcion[size_t(f)];
}

bool es_variable(Funcion f) {
    // A new function that reads the clock or the current record must be added here, or its value
    // could be fixed at compile time.
    return f == Funcion::date || f == Funcion::time || f == Funcion::deleted || f == Funcion::recno;
}

Tipo tipo_de_funcion(const DescripcionFuncion& d, const std::vector<Tipo>& tipos,
                     const std::vector<int>& columnas) {
    // The two vectors run in parallel, one entry per argument, and the number of arguments must
    // already be valid because the cases below index them directly. Unknown and null types are
    // skipped here and settled in aplicar.
    for (size_t i = 0; i < tipos.size(); ++i)
        if (tipos[i] != Tipo::desconocido && tipos[i] != Tipo::nulo &&
            !admite(letra_de(d, i), tipos[i]))
            argumento_de_tipo(d, i, tipos[i], columnas[i]);
    switch (d.funcion) {
        case Funcion::len:
        case Funcion::at:
        case Funcion::rat:
        case Funcion::occurs:
        case Funcion::val:
        case Funcion::year:
        case Funcion::month:
        case Funcion::day:
        case Funcion::round:
        case Funcion::int_:
        case Funcion::abs:
        case Funcion::mod:
        case Funcion::recno:
            return Tipo::numero;
        case Funcion::ctod:
        case Funcion::date:
            return Tipo::fecha;
        case Funcion::empty:
        case Funcion::isnull:
        case Funcion::between:
        case Funcion::inlist:
        case Funcion::deleted:
            return Tipo::logico;
        case Funcion::iif:
            // The condition is argument 0 and has no say in the type of the result.
            return comun(tipos[1], tipos[2]);
        case Funcion::nvl:
            return comun(tipos[0], tipos[1]);
        case Funcion::max:
        case Funcion::min:
            // A first argument that is null says nothing about the others, so the type stays
            // unknown.
            return tipos[0] == Tipo::nulo ? Tipo::desconocido : tipos[0];
        default:
            // A new function that does not return text needs its own case above, or it is taken
            // for text.
            return Tipo::texto;
    }
}

void aplicar(const DescripcionFuncion& d, const Argumentos& a, Celda& r,
             const ContextoFuncion& ctx) {
    // ISNULL and EMPTY must be answered before the null rule below, which would otherwise turn
    // their answer into a null.
    if (d.funcion == Funcion::isnull) return r.poner_logico(a[0]->tipo == Tipo::nulo);
    if (d.funcion == Funcion::empty) return r.poner_logico(vacio(*a[0]));
    // Types are checked for all the arguments before any null takes effect, so LEFT(5, .NULL.) is
    // an error and not a null.
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i]->tipo == Tipo::nulo) continue;
        if (!admite(letra_de(d, i), a[i]->tipo)) argumento_de_tipo(d, i, a[i]->tipo, ctx.columna);
    }
    // Un argumento nulo da un resultado nulo.
    for (const Celda* c : a)
        if (c->tipo == Tipo::nulo) return r.poner_nulo();
    switch (d.funcion) {
        case Funcion::dtos:
        case Funcion::dtoc:
        case Funcion::ctod:
        case Funcion::date:
        case Funcion::time:
        case Funcion::year:
        case Funcion::month:
        case Funcion::day:
        case Funcion::str:
        case Funcion::val:
            return detalle::aplicar_conversion(d, a, r, ctx);
        case Funcion::between:
        case Funcion::inlist:
        case Funcion::round:
        case Funcion::int_:
        case Funcion::abs:
        case Funcion::mod:
        case Funcion::max:
        case Funcion::min:
        case Funcion::deleted:
        case Funcion::recno:
            return aplicar_otras(d, a, r, ctx);
        // The text functions arrive here by default, so a new function of another group must be
        // listed above.
        default:
            return detalle::aplicar_texto(d, a, r, ctx);
    }
}

namespace detalle {

// Rounds halves away from zero, with a tiny relative push for decimals that a double stores
// slightly low. 1.005 with 2 decimals scales to 100.49999999999999, the push takes it just past
// 100.5, and the result is 1.01 instead of 1. As the push is a factor, negative numbers behave
// symmetrically.
double redondear(double x, int decimales) {
    if (!std::isfinite(x)) return x;
    if (decimales >= 0) {
        double p = std::pow(10.0, decimales);
        double y = x * p;
        // This also catches a product that overflowed to infinity: 1e300 with 15 decimals comes
        // back unchanged.
        if (std::fabs(y) >= 1e17) return x;  // ya no tiene cifras tras esos decimales
        return std::round(y * (1 + 4 * std::numeric_limits<double>::epsilon())) / p;
    }
    // Negative decimals round to the left of the point: 1250 with -2 becomes 12.5, then 13, then
    // 1300. Dividing by 100 avoids multiplying by 0.01, which a double cannot hold exactly.
    double p = std::pow(10.0, -decimales);
    return std::round(x / p * (1 + 4 * std::numeric_limits<double>::epsilon())) * p;
}

// Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. Larger magnitudes are held at
// 1e15 before the cast, because converting a double that does not fit in a long long is undefined:
// 1e20 gives 1e15.
long long entero_de(const Celda& c) {
    double v = std::trunc(c.numero);
    if (v > 1e15) return 1'000'000'000'000'000LL;
    if (v < -1e15) return -1'000'000'000'000'000LL;
    return static_cast<long long>(v);
}

}  // namespace detalle

}  // namespace veldra::expresion
