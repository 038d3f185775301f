/*
 * Computes the language's operators on cells and decides which operand types go together.
 * tipo_de_operacion answers from types alone and lets an unknown one through, while operar checks
 * again on the actual values, through it or through comparar, so a mismatch that had to be
 * accepted earlier still ends in an error. Results go into a cell supplied by the caller, and
 * failures leave as ErrorExpresion carrying the column that was passed in. Joining texts also adds
 * to a byte count that the caller keeps between calls.
 */
#include "operaciones.h"

#include <cmath>
#include <cstring>

#include "error_expresion.h"
#include "texto_utf8.h"

namespace veldra::expresion {

namespace {

[[noreturn]] void incompatibles(Op op, Tipo a, Tipo b, int columna) {
    throw ErrorExpresion(CodigoError::tipo_incorrecto,
                         std::string("Tipos incompatibles en «") + simbolo(op) +
                             "»: " + nombre_tipo(a) + " y " + nombre_tipo(b),
                         columna);
}

[[noreturn]] void desbordamiento(int columna) {
    throw ErrorExpresion(CodigoError::desbordamiento_numerico,
                         "El resultado no es un número representable", columna);
}

// Catches both infinities and NaN, so an arithmetic result that passes through here can be stored
// as an ordinary number.
double finito(double v, int columna) {
    if (!std::isfinite(v)) desbordamiento(columna);
    return v;
}

// Relies on the six comparisons being contiguous in Op, from igual to mayor_igual. An operator
// inserted between them would be taken for a comparison, and operar would treat it as >=.
bool es_comparacion(Op op) {
    return op >= Op::igual && op <= Op::mayor_igual;
}

bool fechal(Tipo t) {
    return t == Tipo::fecha || t == Tipo::fecha_hora;
}

// Compara bytes sin signo: el orden de los bytes UTF-8 es el de los puntos de código.
int comparar_bytes(std::string_view a, std::string_view b, size_t n) {
    // With n at 0 memcmp is skipped, because the data pointer of an empty view may be null. The
    // result is then reduced to -1, 0 or 1.
    int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
    return c < 0 ? -1 : c > 0;
}

// The sign is taken from the double itself: converting a difference such as 0.4 to int would give
// 0 and make two different numbers equal.
int signo(double d) {
    return d < 0 ? -1 : d > 0;
}

int64_t dia_de(const tablas::Fecha& f) {
    return f.dia_juliano();
}

tablas::Fecha sumar_dias(const tablas::Fecha& f, double dias, int columna) {
    if (f.vacia()) return f;  // la fecha vacía sigue vacía
    // Fractions of a day are dropped towards zero, so 1.9 adds one day and -1.9 takes one away.
    double d = std::trunc(dias);
    // Del 1 de enero del año 1 al 31 de diciembre de 9999.
    double jdn = double(dia_de(f)) + d;
    // The range is tested while the value is still a double, before the conversion to int64_t.
    // Written as a negated condition, it also rejects NaN, for which both comparisons are false.
    if (!(jdn >= 1721426.0 && jdn <= 5373484.0)) desbordamiento(columna);
    return tablas::Fecha::de_dia_juliano(int64_t(jdn));
}

tablas::FechaHora sumar_segundos(const tablas::FechaHora& t, double segundos, int columna) {
    if (t.vacia()) return t;
    // The time of day and the added seconds are summed in milliseconds and then split into whole
    // days and a remainder. 23:59:59 plus 2 s is 86401000 ms: one day and 1000 ms.
    double ms = double(t.milisegundos) + std::round(segundos * 1000.0);
    // floor, not truncation, keeps the remainder from going negative: midnight minus 1 s is -1000
    // ms, which gives day -1 and 86399000 ms.
    double dias = std::floor(ms / 86400000.0);
    tablas::FechaHora r;
    r.fecha = sumar_dias(t.fecha, dias, columna);
    // Must come after sumar_dias, which throws for a day count out of range; past that point the
    // remainder fits in an int32_t.
    r.milisegundos = int32_t(ms - dias * 86400000.0);
    return r;
}

// A plain date counts as midnight, whatever its milisegundos field holds. The largest date allowed
// by sumar_dias gives about 4.6e14 ms, which a double still represents exactly.
double milisegundos_de(const Celda& c) {
    return double(dia_de(c.fecha)) * 86400000.0 + (c.tipo == Tipo::fecha_hora ? c.milisegundos : 0);
}

// r is written while a and b are still being read, so it must be a different cell from both.
void juntar(const Celda& a, const Celda& b, Celda& r, bool mover_blancos, int columna,
            size_t& producido) {
    size_t bytes = a.texto.size() + b.texto.size();
    // A text never has more characters than bytes, so the slower character count is needed only
    // when the bytes exceed the limit.
    if (bytes > limite_texto)
        comprobar_largo(largo_caracteres(a.texto) + largo_caracteres(b.texto), columna);
    // Counted before anything is appended, so an evaluation over its limit stops without building
    // the text.
    contar_producido(bytes, producido, columna);
    std::string& s = r.poner_texto();
    if (!mover_blancos) {
        s.append(a.texto).append(b.texto);
        return;
    }
    // "abc  " - "de" es "abcde  ": los blancos finales de la izquierda pasan al final.
    size_t fin = a.texto.find_last_not_of(' ');
    // When the left text is empty or all blanks there is no last non-blank character, and all of
    // it moves to the end: "  " - "x" gives "x  ".
    fin = fin == std::string::npos ? 0 : fin + 1;
    s.append(a.texto, 0, fin).append(b.texto).append(a.texto.size() - fin, ' ');
}

}  // namespace

// At most one of the two loops runs, since only the longer text has bytes left, and their signs
// are mirrored. "ab" equals "ab  ", but "ab" followed by a tab sorts before "ab", because a tab is
// below the blank.
int comparar_rellenando(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    if (int c = comparar_bytes(a, b, n)) return c;
    // Lo que sobra del más largo se compara con blancos.
    for (size_t i = n; i < a.size(); ++i)
        if (a[i] != ' ') return uint8_t(a[i]) < ' ' ? -1 : 1;
    for (size_t i = n; i < b.size(); ++i)
        if (b[i] != ' ') return uint8_t(b[i]) < ' ' ? 1 : -1;
    return 0;
}

const char* simbolo(Op op) {
    switch (op) {
        case Op::negativo:
        case Op::restar:
            return "-";
        case Op::positivo:
        case Op::sumar:
            return "+";
        case Op::no:
            return "NOT";
        case Op::y:
            return "AND";
        case Op::o:
            return "OR";
        case Op::multiplicar:
            return "*";
        case Op::dividir:
            return "/";
        case Op::resto:
            return "%";
        case Op::potencia:
            return "**";
        case Op::igual:
            return "=";
        case Op::exacto:
            return "==";
        case Op::distinto:
            return "<>";
        case Op::menor:
            return "<";
        case Op::mayor:
            return ">";
        case Op::menor_igual:
            return "<=";
        case Op::mayor_igual:
            return ">=";
        case Op::contenido:
            return "$";
    }
    return "?";
}

// Exactly limite_texto characters are still accepted.
void comprobar_largo(size_t caracteres, int columna) {
    if (caracteres > limite_texto)
        throw ErrorExpresion(texto_demasiado_largo,
                             "El texto pasaría de " + std::to_string(limite_texto) + " caracteres",
                             columna);
}

// The count is cumulative: many short pieces can reach the limit even if no single text is large.
// The caller has to reset producido between evaluations.
void contar_producido(size_t bytes, size_t& producido, int columna) {
    producido += bytes;
    if (producido > limite_por_evaluacion)
        throw ErrorExpresion(texto_demasiado_largo,
                             "La expresión produce demasiado texto en una sola evaluación",
                             columna);
}

Tipo tipo_de_operacion(Op op, Tipo a, Tipo b, int columna) {
    // A null counts as unknown here, since it can stand next to an operand of whatever type the
    // operator accepts.
    auto sabido = [](Tipo t) { return t != Tipo::desconocido && t != Tipo::nulo; };
    if (op == Op::negativo || op == Op::positivo || op == Op::no) {
        Tipo quiere = op == Op::no ? Tipo::logico : Tipo::numero;
        if (sabido(a) && a != quiere)
            throw ErrorExpresion(
                CodigoError::tipo_incorrecto,
                std::string("Tipo incompatible en «") + simbolo(op) + "»: " + nombre_tipo(a),
                columna);
        return quiere;
    }
    if (op == Op::y || op == Op::o) {
        // Each side is checked on its own, so one known operand that is not logical is enough to
        // reject the expression while the other is still unknown.
        if (sabido(a) && a != Tipo::logico) incompatibles(op, a, b, columna);
        if (sabido(b) && b != Tipo::logico) incompatibles(op, a, b, columna);
        return Tipo::logico;
    }
    if (es_comparacion(op) || op == Op::contenido) {
        // A comparison with one unknown side is accepted as logical, and comparar decides once the
        // values exist. For $ a single known operand that is not text is already an error.
        if (sabido(a) && sabido(b)) {
            bool casan = op == Op::contenido ? (a == Tipo::texto && b == Tipo::texto)
                                             : (a == b || (fechal(a) && fechal(b)));
            if (!casan) incompatibles(op, a, b, columna);
        } else if (op == Op::contenido &&
                   ((sabido(a) && a != Tipo::texto) || (sabido(b) && b != Tipo::texto))) {
            incompatibles(op, a, b, columna);
        }
        return Tipo::logico;
    }
    if (!sabido(a) || !sabido(b)) {
        // Con un lado desconocido aún se sabe algo: * / % ** solo admiten números.
        if (op != Op::sumar && op != Op::restar) {
            if ((sabido(a) && a != Tipo::numero) || (sabido(b) && b != Tipo::numero))
                incompatibles(op, a, b, columna);
            return Tipo::numero;
        }
        // The result of + or - cannot be told from one side: a date minus something unknown is a
        // date if that turns out to be a number, and a number if it is another date.
        return Tipo::desconocido;
    }
    if (a == Tipo::numero && b == Tipo::numero) return Tipo::numero;
    if (op == Op::sumar) {
        if (a == Tipo::texto && b == Tipo::texto) return Tipo::texto;
        if (fechal(a) && b == Tipo::numero) return a;
        // Only the sum takes the number on the left; a number minus a date reaches the error at
        // the end.
        if (a == Tipo::numero && fechal(b)) return b;
    } else if (op == Op::restar) {
        if (a == Tipo::texto && b == Tipo::texto) return Tipo::texto;
        if (fechal(a) && b == Tipo::numero) return a;
        // Both must be of the same kind: a date minus a date with time is rejected, although the
        // two can be compared.
        if (fechal(a) && a == b) return Tipo::numero;
    }
    incompatibles(op, a, b, columna);
}

int comparar_textos(std::string_view a, std::string_view b, Comparacion modo) {
    // Only the common prefix counts, so "Gar" equals "García". This equality is not transitive:
    // "A" equals both "AB" and "AC", which differ from each other.
    if (modo == Comparacion::consulta) return comparar_bytes(a, b, std::min(a.size(), b.size()));
    return comparar_rellenando(a, b);
}

// Two dates with time leave the switch through default and are handled by the block below. Two
// nulls also leave it, but end in the error.
int comparar(const Celda& a, const Celda& b, Comparacion modo, const char* operador, int columna) {
    if (a.tipo == b.tipo) {
        switch (a.tipo) {
            case Tipo::texto:
                return comparar_textos(a.texto, b.texto, modo);
            case Tipo::numero:
                return signo(a.numero - b.numero);
            case Tipo::logico:
                return int(a.logico) - int(b.logico);
            case Tipo::fecha:
                return a.fecha < b.fecha ? -1 : a.fecha > b.fecha;
            default:
                break;
        }
    }
    if (fechal(a.tipo) && fechal(b.tipo)) {
        auto ta = a.fecha_hora(), tb = b.fecha_hora();
        // A plain date takes part as midnight of its day, so leftover milliseconds in its cell
        // must not count.
        if (a.tipo == Tipo::fecha) ta.milisegundos = 0;
        if (b.tipo == Tipo::fecha) tb.milisegundos = 0;
        return ta < tb ? -1 : ta > tb;
    }
    throw ErrorExpresion(CodigoError::tipo_incorrecto,
                         std::string("Tipos incompatibles en «") + operador +
                             "»: " + nombre_tipo(a.tipo) + " y " + nombre_tipo(b.tipo),
                         columna);
}

// Never uses the consulta mode, whose prefix equality would not give a consistent order to a sort.
int comparar_para_ordenar(const Celda& a, const Celda& b) {
    if (a.tipo != b.tipo && !(fechal(a.tipo) && fechal(b.tipo)))
        return int(a.tipo) < int(b.tipo) ? -1 : 1;
    // Must precede the call to comparar, which throws for two nulls.
    if (a.tipo == Tipo::nulo) return 0;
    if (a.tipo == Tipo::texto) return comparar_rellenando(a.texto, b.texto);
    return comparar(a, b, Comparacion::exacta, "", 0);
}

void operar_unario(Op op, const Celda& a, Celda& r, int columna) {
    if (a.tipo == Tipo::nulo) return r.poner_nulo();
    // Called only for its exception; the returned type is not used.
    if (a.tipo != Tipo::numero) tipo_de_operacion(op, a.tipo, Tipo::desconocido, columna);
    r.poner_numero(op == Op::negativo ? -a.numero : a.numero);
}

// The order of the cases matters: nulls first, then comparisons and $, then pure numbers, and only
// then the type check that leaves just text and date pairs for the rest.
void operar(Op op, const Celda& a, const Celda& b, Celda& r, Comparacion modo, int columna,
            size_t& producido) {
    if (a.tipo == Tipo::nulo || b.tipo == Tipo::nulo) {
        // Aun con un nulo, los tipos del otro lado deben valer para el operador.
        tipo_de_operacion(op, a.tipo, b.tipo, columna);
        return r.poner_nulo();
    }
    if (es_comparacion(op)) {
        bool v;
        if (op == Op::exacto && a.tipo == Tipo::texto && b.tipo == Tipo::texto) {
            // == on texts compares every byte, trailing blanks included, in both modes: "a" == "a
            // " is false, while = in exacta mode gives true.
            v = a.texto == b.texto;
        } else {
            int c = comparar(a, b, modo, simbolo(op), columna);
            switch (op) {
                case Op::igual:
                case Op::exacto:
                    v = c == 0;
                    break;
                case Op::distinto:
                    v = c != 0;
                    break;
                case Op::menor:
                    v = c < 0;
                    break;
                case Op::mayor:
                    v = c > 0;
                    break;
                case Op::menor_igual:
                    v = c <= 0;
                    break;
                // Only mayor_igual can arrive here, since es_comparacion let in just these six
                // operators.
                default:
                    v = c >= 0;
                    break;
            }
        }
        return r.poner_logico(v);
    }
    if (op == Op::contenido) {
        if (a.tipo != Tipo::texto || b.tipo != Tipo::texto)
            incompatibles(op, a.tipo, b.tipo, columna);
        // Como en estos sistemas, el texto vacío no está contenido en ninguno.
        return r.poner_logico(!a.texto.empty() && b.texto.find(a.texto) != std::string::npos);
    }
    if (a.tipo == Tipo::numero && b.tipo == Tipo::numero) {
        double x = a.numero, y = b.numero;
        switch (op) {
            case Op::sumar:
                return r.poner_numero(finito(x + y, columna));
            case Op::restar:
                return r.poner_numero(finito(x - y, columna));
            case Op::multiplicar:
                return r.poner_numero(finito(x * y, columna));
            case Op::dividir:
                // Tested apart so that it has its own error code; the infinite quotient would
                // otherwise be reported as an overflow.
                if (y == 0) throw ErrorExpresion(division_por_cero, "División por cero", columna);
                return r.poner_numero(finito(x / y, columna));
            case Op::resto: {
                if (y == 0) throw ErrorExpresion(division_por_cero, "División por cero", columna);
                // El resto lleva el signo del divisor: -7 % 3 es 2.
                double m = std::fmod(x, y);
                // fmod gives the sign of the dividend, so 7 % -3 starts as 1 and becomes -2. The
                // test for 0 keeps 6 % -3 at 0 instead of -3.
                if (m != 0 && (m < 0) != (y < 0)) m += y;
                return r.poner_numero(m);
            }
            case Op::potencia:
                // finito also covers a negative base with a fractional exponent, where pow gives
                // NaN, and 0 raised to a negative power, which is infinite.
                return r.poner_numero(finito(std::pow(x, y), columna));
            default:
                break;
        }
    }
    tipo_de_operacion(op, a.tipo, b.tipo, columna);  // lanza si los tipos no casan
    if (a.tipo == Tipo::texto && b.tipo == Tipo::texto)
        return juntar(a, b, r, op == Op::restar, columna, producido);
    if (op == Op::sumar && b.tipo == Tipo::numero) {
        if (a.tipo == Tipo::fecha) return r.poner_fecha(sumar_dias(a.fecha, b.numero, columna));
        return r.poner_fecha_hora(sumar_segundos(a.fecha_hora(), b.numero, columna));
    }
    if (op == Op::sumar) {
        // The remaining sum is number plus date, so the operands are swapped.
        if (b.tipo == Tipo::fecha) return r.poner_fecha(sumar_dias(b.fecha, a.numero, columna));
        return r.poner_fecha_hora(sumar_segundos(b.fecha_hora(), a.numero, columna));
    }
    if (b.tipo == Tipo::numero) {
        // Subtracting is adding the negated amount; truncation towards zero makes both directions
        // symmetrical.
        if (a.tipo == Tipo::fecha) return r.poner_fecha(sumar_dias(a.fecha, -b.numero, columna));
        return r.poner_fecha_hora(sumar_segundos(a.fecha_hora(), -b.numero, columna));
    }
    // Fecha menos fecha: días; con hora, segundos. Con una fecha vacía, 0.
    if (a.fecha.vacia() || b.fecha.vacia()) return r.poner_numero(0);
    double ms = milisegundos_de(a) - milisegundos_de(b);
    // Mixed kinds were rejected above, so the type of a speaks for both operands.
    r.poner_numero(a.tipo == Tipo::fecha ? ms / 86400000.0 : ms / 1000.0);
}

}  // namespace veldra::expresion
