/*
 * Cuts the source of an expression into tokens in a single pass from left to right, with no regard
 * for whether their sequence makes sense. A loop skips blanks, notes where the token starts and
 * hands over to a reader chosen by the first characters, which fills in the token and moves the
 * shared cursor past it. That cursor must advance on every read or the loop would not end; text
 * that fits no token throws an error with its column. Texts and names are copied into the tokens,
 * while their offsets still refer to the source, which is needed again to describe a token in a
 * message.
 */
#include "lexico.h"

#include <charconv>

#include "error_expresion.h"
#include "texto_utf8.h"

namespace veldra::expresion {

namespace {

// Plain ASCII letters and the underscore; an accented letter outside a literal ends the word and
// is then rejected as unexpected.
bool letra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool cifra(char c) {
    return c >= '0' && c <= '9';
}
bool blanco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class Analizador {
  public:
    explicit Analizador(std::string_view s) : s_(s) {}

    std::vector<Token> todo() {
        std::vector<Token> fichas;
        for (;;) {
            while (i_ < s_.size() && blanco(s_[i_]))
                ++i_;
            Token t;
            t.inicio = i_;
            t.columna = columna(i_);
            // The closing token is empty and sits at the end of the source, so an error about
            // something missing there still has a column.
            if (i_ >= s_.size()) {
                t.fin = i_;
                fichas.push_back(std::move(t));
                return fichas;
            }
            leer(t);
            t.fin = i_;
            fichas.push_back(std::move(t));
        }
    }

  private:
    // Counting from the last position keeps the total work linear. The byte asked for must not lie
    // before the previous one, or the subtraction would wrap around.
    int columna(size_t byte) {
        // Las columnas se piden en orden creciente: se cuentan desde la última.
        col_ += int(largo_caracteres(s_.substr(byte_col_, byte - byte_col_)));
        byte_col_ = byte;
        return col_;
    }

    // Counts the column from the start of the source, leaving the running count alone, since an
    // error may point beyond the current token, as with the missing field after an arrow.
    [[noreturn]] void error(const std::string& que, size_t donde) {
        throw ErrorExpresion(error_sintaxis, que, columna_de(s_, donde));
    }

    // Past the end it gives a null character, which is no letter, digit, blank or operator, so
    // looking ahead needs no bounds check.
    char en(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    // Palabra de letras, cifras y _ que empieza en k.
    size_t fin_palabra(size_t k) const {
        while (k < s_.size() && (letra(s_[k]) || cifra(s_[k])))
            ++k;
        return k;
    }

    // .AND. .OR. .NOT. .T. .F. .Y. .N. .NULL. que empieza en el punto k, si lo hay.
    bool palabra_con_puntos(size_t k, std::string* palabra) const {
        // The word has to be closed by a second point and be one of the list, in either case of
        // letters; `palabra` may be null when the caller merely wants to know whether one is
        // there.
        if (en(k) != '.' || !letra(en(k + 1))) return false;
        size_t f = fin_palabra(k + 1);
        if (en(f) != '.') return false;
        std::string p = minusculas_ascii(s_.substr(k + 1, f - k - 1));
        if (p != "and" && p != "or" && p != "not" && p != "t" && p != "f" && p != "y" && p != "n" &&
            p != "null")
            return false;
        if (palabra) *palabra = p;
        return true;
    }

    void leer(Token& t) {
        char c = s_[i_];
        std::string palabra;
        if (palabra_con_puntos(i_, &palabra)) {
            // The 2 stands for the two points around the word.
            i_ += palabra.size() + 2;
            if (palabra == "and") {
                t.clase = Ficha::y;
            } else if (palabra == "or") {
                t.clase = Ficha::o;
            } else if (palabra == "not") {
                t.clase = Ficha::no;
            } else if (palabra == "null") {
                t.clase = Ficha::nulo;
            } else {
                t.clase = Ficha::logico;
                t.logico = palabra == "t" || palabra == "y";
            }
            return;
        }
        if (cifra(c) || (c == '.' && cifra(en(i_ + 1)))) return numero(t);
        if (letra(c)) return nombre(t);
        // A text ends with the same quote that opened it, except that '[' ends with ']'.
        if (c == '"' || c == '\'' || c == '[') return texto(t, c == '[' ? ']' : c);
        if (c == '{') return fecha(t);
        // One character of lookahead settles the operators that share a start: "<", "<=" and "<>",
        // or "*" and "**".
        char d = en(i_ + 1);
        auto dos = [&](Ficha f) {
            t.clase = f;
            i_ += 2;
        };
        auto uno = [&](Ficha f) {
            t.clase = f;
            i_ += 1;
        };
        switch (c) {
            case '+':
                return uno(Ficha::mas);
            case '-':
                return uno(Ficha::menos);
            case '*':
                return d == '*' ? dos(Ficha::potencia) : uno(Ficha::por);
            case '^':
                return uno(Ficha::potencia);
            case '/':
                return uno(Ficha::entre);
            case '%':
                return uno(Ficha::resto);
            case '=':
                return d == '=' ? dos(Ficha::exacto) : uno(Ficha::igual);
            case '<':
                if (d == '>') return dos(Ficha::distinto);
                return d == '=' ? dos(Ficha::menor_igual) : uno(Ficha::menor);
            case '>':
                return d == '=' ? dos(Ficha::mayor_igual) : uno(Ficha::mayor);
            case '!':
                return d == '=' ? dos(Ficha::distinto) : uno(Ficha::no);
            case '#':
                return uno(Ficha::distinto);
            case '$':
                return uno(Ficha::contenido);
            case '(':
                return uno(Ficha::abre);
            case ')':
                return uno(Ficha::cierra);
            case ',':
                return uno(Ficha::coma);
            default:
                break;
        }
        // Takes the complete UTF-8 character, so the message does not show half of it.
        size_t largo = byte_del_caracter(s_.substr(i_), 1);
        error("Carácter inesperado «" + std::string(s_.substr(i_, largo)) + "»", i_);
    }

    void numero(Token& t) {
        size_t k = i_;
        while (cifra(en(k)))
            ++k;
        // "1." es un número; en "1.AND." el punto es del operador.
        if (en(k) == '.' && !palabra_con_puntos(k, nullptr)) {
            ++k;
            while (cifra(en(k)))
                ++k;
        }
        // A letter or another decimal part right after the number is an error, so "12abc", "1e5"
        // and "1.2.3" do not split silently into two tokens.
        if (letra(en(k)) || (en(k) == '.' && cifra(en(k + 1))))
            error("Número mal escrito «" + std::string(s_.substr(i_, fin_palabra(k) - i_)) + "»",
                  i_);
        t.clase = Ficha::numero;
        std::from_chars(s_.data() + i_, s_.data() + k, t.numero);  // admite ".5" y "5."
        i_ = k;
    }

    void nombre(Token& t) {
        size_t f = fin_palabra(i_);
        std::string primero = minusculas_ascii(s_.substr(i_, f - i_));
        i_ = f;
        // alias.campo, sin blancos; el punto de .AND. y los demás no califica.
        if (en(i_) == '.' && letra(en(i_ + 1)) && !palabra_con_puntos(i_, nullptr)) {
            size_t g = fin_palabra(i_ + 1);
            t.alias = primero;
            t.texto = minusculas_ascii(s_.substr(i_ + 1, g - i_ - 1));
            i_ = g;
            t.clase = Ficha::nombre;
            return;
        }
        // alias->campo, con blancos o sin ellos alrededor de la flecha.
        size_t k = i_;
        while (blanco(en(k)))
            ++k;
        if (en(k) == '-' && en(k + 1) == '>') {
            k += 2;
            while (blanco(en(k)))
                ++k;
            if (!letra(en(k))) error("Falta el campo después de «->»", k);
            size_t g = fin_palabra(k);
            t.alias = primero;
            t.texto = minusculas_ascii(s_.substr(k, g - k));
            i_ = g;
            t.clase = Ficha::nombre;
            return;
        }
        // Reserved words are tested after both alias forms, so a word followed by an arrow or a
        // qualifying point is an alias even if it is "and".
        if (primero == "and") {
            t.clase = Ficha::y;
        } else if (primero == "or") {
            t.clase = Ficha::o;
        } else if (primero == "not") {
            t.clase = Ficha::no;
        } else {
            t.clase = Ficha::nombre;
            t.texto = std::move(primero);
        }
    }

    void texto(Token& t, char cierre) {
        // There is no escape for the closing character: the text ends at the first one. To include
        // a quote, it has to be written between delimiters of another kind.
        size_t f = s_.find(cierre, i_ + 1);
        if (f == std::string_view::npos) error("Falta cerrar el texto", i_);
        t.clase = Ficha::texto;
        t.texto = std::string(s_.substr(i_ + 1, f - i_ - 1));
        i_ = f + 1;
    }

    // Entero de 1 a `maximo` cifras en k; -1 si no hay cifra.
    int entero(size_t& k, int maximo) const {
        // Advances `k` past the digits read and leaves the rest to the caller. The -1 separates a
        // missing number from a written 0.
        int v = 0, n = 0;
        while (n < maximo && cifra(en(k))) {
            v = v * 10 + (en(k) - '0');
            ++k;
            ++n;
        }
        return n ? v : -1;
    }

    void fecha(Token& t) {
        size_t inicio = i_;
        // The closing brace is located first and marks the end for the whole reading. Since it is
        // not a digit, `entero` also stops there.
        size_t f = s_.find('}', i_);
        if (f == std::string_view::npos) error("Falta cerrar la fecha con «}»", inicio);
        size_t k = i_ + 1;
        auto saltar_blancos = [&] {
            while (k < f && blanco(s_[k]))
                ++k;
        };
        saltar_blancos();
        t.clase = Ficha::fecha;
        // The cursor moves past the brace before the content is examined, which is why the errors
        // below point to the saved `inicio`.
        i_ = f + 1;
        if (k == f) return;  // {}: la fecha vacía
        auto mala = [&] {
            error("Fecha mal escrita; se escribe {^aaaa-mm-dd} o {^aaaa-mm-dd hh:mm:ss}", inicio);
        };
        if (s_[k] != '^') mala();
        ++k;
        auto separador = [&] {
            if (k < f && (s_[k] == '-' || s_[k] == '/' || s_[k] == '.')) {
                ++k;
                return true;
            }
            return false;
        };
        int anio = entero(k, 4);
        if (anio < 0 || !separador()) mala();
        int mes = entero(k, 2);
        if (mes < 0 || !separador()) mala();
        int dia = entero(k, 2);
        if (dia < 0) mala();
        t.fecha = {anio, mes, dia};
        // The parts are checked together as a date, and year 0 is refused apart. No century is
        // added to a short year.
        if (!t.fecha.valida() || anio == 0) mala();
        saltar_blancos();
        if (k < f && (s_[k] == 'T' || s_[k] == 't' || s_[k] == ',')) {
            ++k;
            saltar_blancos();
        }
        if (k < f) {
            // Minutes and seconds are optional: {^2024-12-31 14} is 14:00:00.
            int h = entero(k, 2), m = 0, sg = 0;
            if (h < 0) mala();
            if (k < f && s_[k] == ':') {
                ++k;
                if ((m = entero(k, 2)) < 0) mala();
                if (k < f && s_[k] == ':') {
                    ++k;
                    if ((sg = entero(k, 2)) < 0) mala();
                }
            }
            saltar_blancos();
            if (k < f) {
                // Whatever follows the time must be an AM or PM mark, full or with one letter;
                // anything else spoils the date.
                std::string marca = minusculas_ascii(s_.substr(k, f - k));
                while (!marca.empty() && blanco(marca.back()))
                    marca.pop_back();
                if (marca == "am" || marca == "a") {
                    if (h < 1 || h > 12) mala();
                    // On the twelve-hour clock 12 AM is hour 0 and 12 PM is hour 12, while 1 PM
                    // becomes 13.
                    if (h == 12) h = 0;
                } else if (marca == "pm" || marca == "p") {
                    if (h < 1 || h > 12) mala();
                    if (h != 12) h += 12;
                } else {
                    mala();
                }
                k = f;
            }
            if (h > 23 || m > 59 || sg > 59) mala();
            t.clase = Ficha::fecha_hora;
            // 13:05:09 is 785 minutes, then 47109 seconds, then 47109000 milliseconds. The check
            // above keeps the result below one day, which fits in 32 bits.
            t.milisegundos = ((h * 60 + m) * 60 + sg) * 1000;
        }
    }

    std::string_view s_;
    // `i_` is the reading cursor in bytes; `byte_col_` and `col_` are the last position whose
    // column was asked for and that column, and they have to change together.
    size_t i_ = 0;
    size_t byte_col_ = 0;
    int col_ = 1;
};

}  // namespace

std::vector<Token> analizar(std::string_view fuente) {
    return Analizador(fuente).todo();
}

std::string descripcion(const Token& t, std::string_view fuente) {
    // The final token covers no text, so it is given words of its own. For the others `fuente`
    // must be the same text that was analysed, since the offsets are cut from it.
    if (t.clase == Ficha::fin) return "el final de la expresión";
    return "«" + std::string(fuente.substr(t.inicio, t.fin - t.inicio)) + "»";
}

}  // namespace veldra::expresion
