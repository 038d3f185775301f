#include "evaluador.h"

#include <charconv>
#include <cstring>

#include "error_expresion.h"
#include "funciones.h"
#include "operaciones.h"
#include "texto_utf8.h"

namespace veldra::expresion {

namespace {

const Celda& hijo(Programa& p, const Nodo& n, int k) {
    return evaluar_nodo(p, p.hijos[size_t(n.primero + k)]);
}

// Un N o F sin nulos, de los bytes: blancos alrededor de las cifras, o todo en blanco.
// Lo raro (asteriscos de desbordamiento, basura) lo lee y lo denuncia el motor.
bool leer_numero(const tablas::Registro* r, Nodo& n) {
    const char* b = reinterpret_cast<const char*>(r->bytes()) + n.desplazamiento;
    const char* fin = b + n.ancho;
    while (b < fin && *b == ' ')
        ++b;
    while (fin > b && fin[-1] == ' ')
        --fin;
    if (b == fin) {
        n.celda.poner_numero(0);
        n.celda.en_blanco = true;
        return true;
    }
    if (*b == '+') ++b;
    // Con 15 cifras o menos la mantisa y la potencia de diez son exactas en un double y una
    // sola división da el mismo redondeo que from_chars, que es bastante más lento.
    static constexpr double potencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* c = b;
    bool negativo = c < fin && *c == '-';
    if (negativo) ++c;
    int64_t mantisa = 0;
    int cifras = 0, decimales = -1;
    for (; c < fin; ++c) {
        if (*c >= '0' && *c <= '9') {
            mantisa = mantisa * 10 + (*c - '0');
            ++cifras;
            if (decimales >= 0) ++decimales;
        } else if (*c == '.' && decimales < 0) {
            decimales = 0;
        } else {
            break;
        }
    }
    if (c == fin && cifras > 0 && cifras <= 15) {
        double v = double(mantisa) / potencias[decimales < 0 ? 0 : decimales];
        n.celda.poner_numero(negativo ? -v : v);
        return true;
    }
    double v = 0;
    auto res = std::from_chars(b, fin, v);
    if (res.ec != std::errc() || res.ptr != fin) return false;
    n.celda.poner_numero(v);
    return true;
}

void leer_campo(Programa& p, Nodo& n) {
    const tablas::Registro* r = p.registros[size_t(n.tabla)];
    if (!r) {
        const auto& t = p.tablas[size_t(n.tabla)];
        throw ErrorExpresion(CodigoError::argumento_invalido,
                             "No hay registro actual de " +
                                 (t.alias.empty() ? std::string("la tabla") : t.alias) +
                                 " para leer el campo " + t.tabla->campos()[size_t(n.campo)].nombre,
                             n.columna);
    }
    if (n.rapido) {
        // Los bytes del campo, traducidos de su página de códigos y con el ancho completo:
        // las tablas guardan los textos rellenados con blancos y así los ve la expresión.
        const char* b = reinterpret_cast<const char*>(r->bytes()) + n.desplazamiento;
        size_t largo = size_t(n.ancho);
        while (largo > 0 && (b[largo - 1] == ' ' || b[largo - 1] == '\0'))
            --largo;
        // Casi todo es ASCII, que es igual en todas las páginas: se copia sin traducir.
        bool ascii = true;
        for (size_t k = 0; k < largo; ++k)
            ascii = ascii && uint8_t(b[k]) < 0x80;
        if (ascii) {
            // Sin vaciar antes: del mismo ancho en cada registro, resize no hace nada.
            n.celda.tipo = Tipo::texto;
            n.celda.en_blanco = n.celda.binario = false;
            std::string& t = n.celda.texto;
            t.resize(size_t(n.ancho));
            std::memcpy(t.data(), b, largo);
            std::memset(t.data() + largo, ' ', size_t(n.ancho) - largo);
        } else {
            std::string& t = n.celda.poner_texto();
            p.tablas[size_t(n.tabla)].pagina->decodificar({b, largo}, t);
            t.append(size_t(n.ancho) - largo, ' ');
        }
        return;
    }
    if (n.numerico && leer_numero(r, n)) return;
    celda_de_valor(r->valor(n.campo), n.celda);
    if (n.rellenar && n.celda.tipo == Tipo::texto) {
        size_t largo = n.celda.binario ? n.celda.texto.size() : largo_caracteres(n.celda.texto);
        if (largo < size_t(n.ancho)) n.celda.texto.append(size_t(n.ancho) - largo, ' ');
    }
}

// Valor lógico de un operando de AND, OR, NOT o de la condición de IIF: 1, 0, o -1 si
// es nulo.
int logico(const Celda& c, const char* donde, int columna) {
    if (c.tipo == Tipo::nulo) return -1;
    if (c.tipo != Tipo::logico)
        throw ErrorExpresion(
            CodigoError::tipo_incorrecto,
            std::string(donde) + " necesita un valor lógico y recibe un " + nombre_tipo(c.tipo),
            columna);
    return c.logico ? 1 : 0;
}

const Celda& operacion(Programa& p, Nodo& n) {
    Op op = Op(n.codigo);
    switch (op) {
        case Op::negativo:
        case Op::positivo:
            operar_unario(op, hijo(p, n, 0), n.celda, n.columna);
            return n.celda;
        case Op::no: {
            int a = logico(hijo(p, n, 0), "NOT", n.columna);
            if (a < 0)
                n.celda.poner_nulo();
            else
                n.celda.poner_logico(!a);
            return n.celda;
        }
        case Op::y:
        case Op::o: {
            // Se corta en cuanto se sabe: .F. AND x no evalúa x. Con un nulo, el resultado
            // es nulo salvo que el otro lado lo decida (.F. AND .NULL. es .F.).
            bool decide = op == Op::o;
            const char* nombre = op == Op::y ? "AND" : "OR";
            int a = logico(hijo(p, n, 0), nombre, n.columna);
            if (a == int(decide)) {
                n.celda.poner_logico(decide);
                return n.celda;
            }
            int b = logico(hijo(p, n, 1), nombre, n.columna);
            if (b == int(decide))
                n.celda.poner_logico(decide);
            else if (a < 0 || b < 0)
                n.celda.poner_nulo();
            else
                n.celda.poner_logico(!decide);
            return n.celda;
        }
        default: {
            const Celda& a = hijo(p, n, 0);
            const Celda& b = hijo(p, n, 1);
            operar(op, a, b, n.celda, p.comparacion, n.columna, p.producido);
            return n.celda;
        }
    }
}

const Celda& funcion(Programa& p, Nodo& n) {
    Funcion f = Funcion(n.codigo);
    if (f == Funcion::iif) {
        int c = logico(hijo(p, n, 0), "IIF", n.columna);
        return hijo(p, n, c == 1 ? 1 : 2);
    }
    if (f == Funcion::nvl) {
        const Celda& a = hijo(p, n, 0);
        return a.tipo != Tipo::nulo ? a : hijo(p, n, 1);
    }
    for (int k = 0; k < n.cuantos; ++k)
        n.argumentos[size_t(k)] = &hijo(p, n, k);
    ContextoFuncion ctx;
    ctx.actual = p.registros[0];
    ctx.modo = p.comparacion;
    ctx.reloj = &p.reloj;
    ctx.producido = &p.producido;
    ctx.columna = n.columna;
    aplicar(descripcion_de(f), n.argumentos, n.celda, ctx);
    return n.celda;
}

}  // namespace

const Celda& evaluar_nodo(Programa& p, int32_t i) {
    Nodo& n = p.nodos[size_t(i)];
    switch (n.clase) {
        case Clase::constante:
            return n.celda;
        case Clase::campo:
            leer_campo(p, n);
            return n.celda;
        case Clase::variable: {
            auto v = p.variables ? p.variables->valor(n.nombre) : std::nullopt;
            if (!v)
                throw ErrorExpresion(CodigoError::campo_inexistente,
                                     "La variable «" + n.nombre + "» ya no existe", n.columna);
            celda_de_valor(*v, n.celda);
            return n.celda;
        }
        case Clase::operacion:
            return operacion(p, n);
        case Clase::funcion:
            return funcion(p, n);
    }
    return n.celda;
}

}  // namespace veldra::expresion
