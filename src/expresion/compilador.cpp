/*
 * Compiles the text of an expression into a Programa, a flat list of nodes that refer to each
 * other by index. compilar_programa fills in the settings and the main table, then Compilador
 * splits the text into tokens and parses them by recursive descent. Each parsing method returns
 * the index of the node it built, and nuevo adds every node after its operands. Names are resolved
 * against the Ambito along the way, types are worked out from the operands, and operations on
 * constants are replaced by their result. Errors are thrown as ErrorExpresion with the column they
 * refer to.
 */
#include "compilador.h"

#include <algorithm>

#include "error_expresion.h"
#include "evaluador.h"
#include "funciones.h"
#include "lexico.h"
#include "operaciones.h"
#include "texto_utf8.h"

namespace veldra::expresion {

namespace {

// Anidamiento de paréntesis y de operadores unarios seguidos que admite el análisis.
constexpr int limite_anidamiento = 200;

// Fields that hold raw bytes count as text too, because celda_de_valor puts the bytes of a Binario
// in texto. A letter not listed gives desconocido instead of failing.
Tipo tipo_de_campo(const tablas::Campo& c) {
    switch (c.tipo) {
        case 'C':
        case 'V':
        case 'M':
        case 'G':
        case 'W':
        case 'P':
        case 'Q':
            return Tipo::texto;
        case 'N':
        case 'F':
        case 'I':
        case 'B':
        case 'Y':
            return Tipo::numero;
        case 'D':
            return Tipo::fecha;
        case 'T':
            return Tipo::fecha_hora;
        case 'L':
            return Tipo::logico;
        default:
            return Tipo::desconocido;
    }
}

// The methods run from the loosest operator to the tightest: o, y, no, comparacion, suma,
// producto, potencia, signo, primario. Each one reads its operands with the next level, so 1 + 2 *
// 3 reaches suma with 2 * 3 already joined in one node. Nodes are handled by index and not by
// reference, since adding one may move the whole vector.
class Compilador {
  public:
    Compilador(std::string_view fuente, const Ambito& ambito, Programa& p)
        : fuente_(fuente), ambito_(ambito), p_(p) {}

    int32_t todo() {
        fichas_ = analizar(fuente_);
        if (actual().clase == Ficha::fin)
            throw ErrorExpresion(error_sintaxis, "La expresión está vacía", 1);
        int32_t raiz = o();
        // Parsing stops at the first token that cannot continue the expression. In "1 2" that is
        // the 2, and without this check the rest would be silently ignored.
        if (actual().clase != Ficha::fin)
            error("Se esperaba un operador y hay " + descripcion(actual(), fuente_), actual());
        return raiz;
    }

  private:
    // The parser calls itself again through o() and unario(), and both hold one of these, so the
    // limit bounds the depth of the call stack. The destructor lowers the count on return, which
    // means that parentheses placed side by side do not add up.
    struct Guardia {
        explicit Guardia(Compilador& c) : c_(c) {
            if (++c_.anidamiento_ > limite_anidamiento)
                c_.error("La expresión tiene demasiados niveles de anidamiento", c_.actual());
        }
        ~Guardia() { --c_.anidamiento_; }
        Compilador& c_;
    };

    const Token& actual() const { return fichas_[i_]; }
    // Clamped to the last token, so looking ahead from the end marker gives the marker again.
    const Token& siguiente() const { return fichas_[std::min(i_ + 1, fichas_.size() - 1)]; }
    // There is no bounds check: callers take a token after seeing that it is not the end marker,
    // and that keeps i_ inside the vector. The reference stays valid after later calls, as fichas_
    // does not change once it is filled.
    const Token& tomar() { return fichas_[i_++]; }

    [[noreturn]] void error(const std::string& que, const Token& donde,
                            CodigoError codigo = error_sintaxis) {
        throw ErrorExpresion(codigo, que, donde.columna);
    }

    // Adds a node whose operands already exist. profundidad_ and inicio_ grow together with nodos
    // and share its indexes, so nodes must not be added anywhere else. Folding comes last because
    // it evaluates the node in its final place.
    int32_t nuevo(Nodo n, int inicio, const std::vector<int32_t>& hijos = {}) {
        int prof = 1;
        // This depth is not what Guardia counts: a long chain without parentheses does not nest
        // the parser, but each operator adds a level to the tree. 1+2+3 has depth 3, and folding
        // it to a constant does not lower that figure.
        for (int32_t h : hijos)
            prof = std::max(prof, profundidad_[size_t(h)] + 1);
        if (prof > limite_profundidad)
            throw ErrorExpresion(error_sintaxis, "La expresión es demasiado larga o anidada",
                                 n.columna);
        // The children take one unbroken run of p_.hijos, from primero on, cuantos long. It works
        // because the operands have already written their own runs: in F(a, b+c) the pair for b+c
        // goes in before the pair for F.
        n.primero = int32_t(p_.hijos.size());
        n.cuantos = int32_t(hijos.size());
        p_.hijos.insert(p_.hijos.end(), hijos.begin(), hijos.end());
        if (n.clase == Clase::funcion) n.argumentos.resize(hijos.size());
        p_.nodos.push_back(std::move(n));
        profundidad_.push_back(prof);
        inicio_.push_back(inicio);
        int32_t i = int32_t(p_.nodos.size() - 1);
        plegar(i, hijos);
        return i;
    }

    // Una operación sobre constantes se calcula ya. Si falla (1/0) queda para la
    // evaluación, que dará el error solo si llega a esa rama.
    void plegar(int32_t i, const std::vector<int32_t>& hijos) {
        Nodo& n = p_.nodos[size_t(i)];
        if (n.clase != Clase::operacion && n.clase != Clase::funcion) return;
        // Functions marked by es_variable are left to be computed at each evaluation, even if
        // their arguments are constant.
        if (n.clase == Clase::funcion && es_variable(Funcion(n.codigo))) return;
        // One operand that is not constant is enough to leave the node alone. A function without
        // arguments passes this loop and is folded.
        for (int32_t h : hijos)
            if (p_.nodos[size_t(h)].clase != Clase::constante) return;
        try {
            // The count starts over for each trial, so what earlier folds produced does not weigh
            // on this one.
            p_.producido = 0;
            const Celda& c = evaluar_nodo(p_, i);
            // Las constantes de texto plegadas también tienen tope: sin él, muchas SPACE()
            // grandes llenarían la memoria al compilar. Pasado el tope, se evalúan en cada
            // registro, donde manda el tope por evaluación.
            if (plegado_ + c.texto.size() > limite_por_evaluacion) {
                // The node remains an operation, so the text just computed is dropped; assigning a
                // new string, unlike clear(), is meant to give up the memory as well.
                p_.nodos[size_t(i)].celda.texto = std::string();
                return;
            }
            plegado_ += c.texto.size();
            // c is a reference and may point into the nodes of the program, so the value is copied
            // before any cell is overwritten.
            Celda copia;
            copiar_celda(c, copia);
            Nodo& m = p_.nodos[size_t(i)];
            m.celda = std::move(copia);
            m.clase = Clase::constante;
            m.cuantos = 0;
            m.argumentos.clear();
            // A null result keeps the type worked out from the operands, and an enclosing operator
            // is still checked against that type.
            if (m.celda.tipo != Tipo::nulo) m.tipo = m.celda.tipo;
            // Los hijos quedan sueltos: se suelta su memoria.
            for (int32_t h : hijos) {
                // Literal texts were never added to plegado_, so the subtraction is clamped.
                // Comparing two literals adds no text but would take away their bytes, and the
                // unsigned total would wrap round to a huge number.
                plegado_ -= std::min(plegado_, p_.nodos[size_t(h)].celda.texto.size());
                p_.nodos[size_t(h)].celda.texto = std::string();
            }
        } catch (const ErrorExpresion&) {
        }
    }

    int32_t binario(Op op, const Token& t, int32_t a, int32_t b) {
        Nodo n;
        n.clase = Clase::operacion;
        n.codigo = uint8_t(op);
        n.columna = t.columna;
        // The type comes from those of both operands, and the column passed along is that of the
        // operator.
        n.tipo =
            tipo_de_operacion(op, p_.nodos[size_t(a)].tipo, p_.nodos[size_t(b)].tipo, t.columna);
        // The node's column is that of the operator, but its start is that of the left operand:
        // for a + b they point to + and to a.
        return nuevo(std::move(n), inicio_[size_t(a)], {a, b});
    }

    int32_t o() {
        Guardia g(*this);
        int32_t a = y();
        while (actual().clase == Ficha::o) {
            const Token& t = tomar();
            a = binario(Op::o, t, a, y());
        }
        return a;
    }

    int32_t y() {
        int32_t a = no();
        while (actual().clase == Ficha::y) {
            const Token& t = tomar();
            a = binario(Op::y, t, a, no());
        }
        return a;
    }

    // siguiente sets how far the operand reaches. no() passes itself, so NOT a = b denies the
    // whole comparison and NOT NOT a is accepted; signo() passes itself too, which allows --5 but
    // leaves a sum outside.
    int32_t unario(Op op, int32_t (Compilador::*siguiente)()) {
        Guardia g(*this);
        const Token& t = tomar();
        int32_t a = (this->*siguiente)();
        Nodo n;
        n.clase = Clase::operacion;
        n.codigo = uint8_t(op);
        n.columna = t.columna;
        // There is no second operand, so its type is given as desconocido.
        n.tipo = tipo_de_operacion(op, p_.nodos[size_t(a)].tipo, Tipo::desconocido, t.columna);
        return nuevo(std::move(n), t.columna, {a});
    }

    int32_t no() {
        if (actual().clase == Ficha::no) return unario(Op::no, &Compilador::no);
        return comparacion();
    }

    // The comparisons and the containment test share one rank and group from the left: a = b = c
    // compares the result of a = b with c.
    int32_t comparacion() {
        int32_t a = suma();
        for (;;) {
            Op op;
            switch (actual().clase) {
                case Ficha::igual:
                    op = Op::igual;
                    break;
                case Ficha::exacto:
                    op = Op::exacto;
                    break;
                case Ficha::distinto:
                    op = Op::distinto;
                    break;
                case Ficha::menor:
                    op = Op::menor;
                    break;
                case Ficha::mayor:
                    op = Op::mayor;
                    break;
                case Ficha::menor_igual:
                    op = Op::menor_igual;
                    break;
                case Ficha::mayor_igual:
                    op = Op::mayor_igual;
                    break;
                case Ficha::contenido:
                    op = Op::contenido;
                    break;
                default:
                    return a;
            }
            const Token& t = tomar();
            a = binario(op, t, a, suma());
        }
    }

    int32_t suma() {
        int32_t a = producto();
        // Looping, instead of calling suma() again for the right side, groups from the left: 10 -
        // 4 - 3 is 6 - 3, which gives 3.
        while (actual().clase == Ficha::mas || actual().clase == Ficha::menos) {
            const Token& t = tomar();
            a = binario(t.clase == Ficha::mas ? Op::sumar : Op::restar, t, a, producto());
        }
        return a;
    }

    int32_t producto() {
        int32_t a = potencia();
        for (;;) {
            Op op;
            if (actual().clase == Ficha::por)
                op = Op::multiplicar;
            else if (actual().clase == Ficha::entre)
                op = Op::dividir;
            else if (actual().clase == Ficha::resto)
                op = Op::resto;
            else
                return a;
            const Token& t = tomar();
            a = binario(op, t, a, potencia());
        }
    }

    // Como en estos sistemas, ** asocia por la izquierda y el signo unario liga más:
    // 2 ** 3 ** 2 es 64 y -2 ** 2 es 4.
    int32_t potencia() {
        int32_t a = signo();
        while (actual().clase == Ficha::potencia) {
            const Token& t = tomar();
            a = binario(Op::potencia, t, a, signo());
        }
        return a;
    }

    // Since potencia() reads both its operands here, a sign may follow any arithmetic operator, as
    // in 2 * -3 or 2 ** -1.
    int32_t signo() {
        if (actual().clase == Ficha::menos) return unario(Op::negativo, &Compilador::signo);
        if (actual().clase == Ficha::mas) return unario(Op::positivo, &Compilador::signo);
        return primario();
    }

    int32_t constante(Celda c, const Token& t) {
        Nodo n;
        n.clase = Clase::constante;
        n.columna = t.columna;
        // The type has to be read before the next line moves the cell away.
        n.tipo = c.tipo;
        n.celda = std::move(c);
        return nuevo(std::move(n), t.columna);
    }

    int32_t primario() {
        // t still refers to this same token after tomar(), which just moves the position forward,
        // so its column can be used afterwards.
        const Token& t = actual();
        Celda c;
        switch (t.clase) {
            case Ficha::numero:
                c.poner_numero(tomar().numero);
                return constante(std::move(c), t);
            case Ficha::texto:
                c.poner_texto() = tomar().texto;
                return constante(std::move(c), t);
            case Ficha::fecha:
                c.poner_fecha(tomar().fecha);
                return constante(std::move(c), t);
            case Ficha::fecha_hora:
                c.poner_fecha_hora({t.fecha, t.milisegundos});
                tomar();
                return constante(std::move(c), t);
            case Ficha::logico:
                c.poner_logico(tomar().logico);
                return constante(std::move(c), t);
            // c needs no value here, because a new Celda is already null.
            case Ficha::nulo:
                tomar();
                return constante(std::move(c), t);
            case Ficha::abre: {
                tomar();
                int32_t a = o();
                if (actual().clase != Ficha::cierra)
                    error("Falta «)» para cerrar el paréntesis de la columna " +
                              std::to_string(t.columna) + "; hay " + descripcion(actual(), fuente_),
                          actual());
                tomar();
                // Parentheses make no node of their own. The start of the inner one is moved back
                // to the "(", so that an error about an argument written as (a+b) points to where
                // it begins.
                inicio_[size_t(a)] = std::min(inicio_[size_t(a)], t.columna);
                return a;
            }
            case Ficha::nombre:
                // Just a name without alias and directly followed by "(" is a call. Without the
                // parenthesis the same word is looked up as a field or variable.
                if (t.alias.empty() && siguiente().clase == Ficha::abre) return llamada();
                return nombre();
            default:
                error("Se esperaba un valor y hay " + descripcion(t, fuente_), t);
        }
    }

    // Checks the call in steps: the name, the arguments, how many there are, the need for a table
    // and finally their types. The type check comes last because it needs the argument nodes
    // already built.
    int32_t llamada() {
        const Token& t = tomar();
        const DescripcionFuncion* d = buscar_funcion(t.texto);
        if (!d)
            error("Función desconocida «" +
                      std::string(fuente_.substr(t.inicio, t.fin - t.inicio)) + "»",
                  t, CodigoError::campo_inexistente);
        const Token& abre = tomar();
        std::vector<int32_t> args;
        if (actual().clase != Ficha::cierra) {
            // After a comma another argument is required: F(1,) fails inside o(), which finds ")"
            // where a value should be.
            for (;;) {
                args.push_back(o());
                if (actual().clase != Ficha::coma) break;
                tomar();
            }
        }
        if (actual().clase != Ficha::cierra)
            error("Falta «)» para cerrar el paréntesis de la columna " +
                      std::to_string(abre.columna) + "; hay " + descripcion(actual(), fuente_),
                  actual());
        tomar();
        int n_args = int(args.size());
        // A negative maximo means that there is no upper limit.
        if (n_args < d->minimo || (d->maximo >= 0 && n_args > d->maximo)) {
            std::string admite;
            if (d->minimo == d->maximo)
                admite =
                    std::to_string(d->minimo) + (d->minimo == 1 ? " argumento" : " argumentos");
            else if (d->maximo < 0)
                admite = std::to_string(d->minimo) + " argumentos o más";
            else
                admite = "de " + std::to_string(d->minimo) + " a " + std::to_string(d->maximo) +
                         " argumentos";
            error(std::string(d->nombre) + " admite " + admite + " y recibe " +
                      std::to_string(n_args),
                  t, CodigoError::argumento_invalido);
        }
        // Entry 0 of tablas is the main table, put there before parsing starts; its pointer is
        // null when the Ambito has none.
        if ((d->funcion == Funcion::deleted || d->funcion == Funcion::recno) && !p_.tablas[0].tabla)
            error(std::string(d->nombre) + "() necesita una tabla", t,
                  CodigoError::argumento_invalido);
        std::vector<Tipo> tipos;
        std::vector<int> columnas;
        // tipos and columnas run in parallel, one entry per argument. The columns are the starts,
        // so a wrong type in F(a + b) is placed at a and not at the operator.
        for (int32_t a : args) {
            tipos.push_back(p_.nodos[size_t(a)].tipo);
            columnas.push_back(inicio_[size_t(a)]);
        }
        Nodo n;
        n.clase = Clase::funcion;
        n.codigo = uint8_t(d->funcion);
        n.columna = t.columna;
        n.tipo = tipo_de_funcion(*d, tipos, columnas);
        return nuevo(std::move(n), t.columna, args);
    }

    // Gives the position of a table in the program, adding it on first use. The search is by table
    // and not by alias, so a table reached under two aliases keeps one entry, with the first.
    // registros must grow in step, as both share the index.
    int32_t tabla_usada(const tablas::Tabla* tabla, const std::string& alias) {
        for (size_t k = 0; k < p_.tablas.size(); ++k)
            if (p_.tablas[k].tabla == tabla) return int32_t(k);
        p_.tablas.push_back(
            {alias, tabla, tablas::PaginaCodigos::por_numero(tabla->pagina_codigos())});
        p_.registros.push_back(nullptr);
        return int32_t(p_.tablas.size() - 1);
    }

    int32_t campo(const tablas::Tabla* tabla, int indice, const std::string& alias,
                  const Token& t) {
        const tablas::Campo& c = tabla->campos()[size_t(indice)];
        Nodo n;
        n.clase = Clase::campo;
        n.columna = t.columna;
        n.tabla = tabla_usada(tabla, alias);
        n.campo = indice;
        // Position and width are copied into the node, so the compiled program is tied to the
        // structure the table has now.
        n.desplazamiento = c.desplazamiento;
        n.ancho = c.ancho;
        n.tipo = tipo_de_campo(c);
        n.rellenar = c.tipo == 'C';
        // numerico and rapido both demand a negative bit_nulo, and rapido also a field that is not
        // binary and a known code page. Loosening a condition here changes which fields the
        // evaluator treats that way.
        n.numerico = (c.tipo == 'N' || c.tipo == 'F') && c.bit_nulo < 0;
        n.rapido = c.tipo == 'C' && !c.binario() && c.bit_nulo < 0 &&
                   p_.tablas[size_t(n.tabla)].pagina != nullptr;
        return nuevo(std::move(n), t.columna);
    }

    // Keeps the name and not the value found while compiling. The type is not set either, as
    // nothing here ties the variable to one.
    int32_t variable(const Token& t) {
        Nodo n;
        n.clase = Clase::variable;
        n.columna = t.columna;
        n.nombre = t.texto;
        return nuevo(std::move(n), t.columna);
    }

    // The variable must already have a value when the expression is compiled, or its name is
    // reported as unknown.
    bool es_variable_del_programa(const std::string& nombre) const {
        return ambito_.variables() && ambito_.variables()->valor(nombre).has_value();
    }

    int32_t nombre() {
        const Token& t = tomar();
        // Taken from the source, so that messages show the name as it was written.
        std::string escrito(fuente_.substr(t.inicio, t.fin - t.inicio));
        // The prefix m is reserved for variables: this branch returns or throws, so a table open
        // under the alias m cannot be reached with it.
        if (t.alias == "m") {
            if (es_variable_del_programa(t.texto)) return variable(t);
            error("Variable desconocida «" + escrito + "»", t, CodigoError::campo_inexistente);
        }
        if (!t.alias.empty()) {
            const tablas::Tabla* tabla = ambito_.tabla_de(t.alias);
            if (!tabla)
                error("No hay ninguna tabla abierta con el alias «" + t.alias + "»", t,
                      alias_inexistente);
            int k = tabla->indice(t.texto);
            if (k < 0)
                error("La tabla " + t.alias + " no tiene el campo «" + t.texto + "»", t,
                      CodigoError::campo_inexistente);
            return campo(tabla, k, t.alias, t);
        }
        // Como en estos sistemas, un campo tapa a la variable del mismo nombre (m.nombre
        // alcanza la variable).
        if (const tablas::Tabla* tabla = ambito_.principal()) {
            int k = tabla->indice(t.texto);
            if (k >= 0) return campo(tabla, k, ambito_.alias_principal(), t);
        }
        if (es_variable_del_programa(t.texto)) return variable(t);
        // These words are tried last, so a field or variable called verdad, falso or nada wins
        // over them.
        Celda c;
        if (t.texto == "verdad") {
            c.poner_logico(true);
            return constante(std::move(c), t);
        }
        if (t.texto == "falso") {
            c.poner_logico(false);
            return constante(std::move(c), t);
        }
        // nada stands for an empty text and not for a null.
        if (t.texto == "nada") {
            c.poner_texto();
            return constante(std::move(c), t);
        }
        std::string donde = ambito_.principal() ? " de " + ambito_.alias_principal() : "";
        error("Nombre desconocido «" + escrito + "»: no es un campo" + donde + " ni una variable",
              t, CodigoError::campo_inexistente);
    }

    std::string_view fuente_;
    const Ambito& ambito_;
    Programa& p_;
    std::vector<Token> fichas_;
    size_t i_ = 0;
    int anidamiento_ = 0;
    size_t plegado_ = 0;            // bytes de texto de las constantes plegadas
    std::vector<int> profundidad_;  // por nodo
    std::vector<int> inicio_;       // por nodo: columna donde empieza su texto
};

}  // namespace

// The order matters: settings and main table go in before Compilador runs, because folding already
// evaluates nodes with them and the parser reads entry 0 of tablas. If compilation throws, the
// half-built program is freed by its unique_ptr.
std::unique_ptr<Programa> compilar_programa(std::string_view fuente, const Ambito& ambito,
                                            const OpcionesExpresion& opciones) {
    auto p = std::make_unique<Programa>();
    // The limit is in characters and not in bytes, so accented letters do not count twice.
    if (largo_caracteres(fuente) > limite_fuente)
        throw ErrorExpresion(
            error_sintaxis, "La expresión pasa de " + std::to_string(limite_fuente) + " caracteres",
            0);
    p->fuente = std::string(fuente);
    p->variables = ambito.variables();
    // Needed before parsing: a comparison of two literal texts is folded at once, under whichever
    // comparison mode is set by then.
    p->comparacion = opciones.comparacion;
    p->reloj = opciones.reloj;
    const tablas::Tabla* principal = ambito.principal();
    // Entry 0 is added even without a main table, with null pointers, so that index 0 always
    // exists and tables used through an alias come after it.
    p->tablas.push_back(
        {ambito.alias_principal(), principal,
         principal ? tablas::PaginaCodigos::por_numero(principal->pagina_codigos()) : nullptr});
    p->registros.push_back(nullptr);
    // The text parsed is the copy held by the program, not the caller's, which may be gone later.
    p->raiz = Compilador(p->fuente, ambito, *p).todo();
    return p;
}

}  // namespace veldra::expresion
