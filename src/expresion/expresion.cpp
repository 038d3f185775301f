/*
 * Compiles a piece of text into a program owned through p_, then runs it or answers questions
 * about it. The evaluating methods first set the record pointers in the program, then calcular
 * walks the nodes from the root, so the pointers must be in place before that walk. The result is
 * a cell inside the program: evaluar turns it into a Valor, verdadera into a bool, and
 * evaluar_celda hands out the cell itself.
 */
#include "expresion.h"

#include <algorithm>

#include "compilador.h"
#include "evaluador.h"
#include "funciones.h"
#include "programa.h"

namespace veldra::expresion {

Expresion::Expresion(std::unique_ptr<Programa> p) : p_(std::move(p)) {}
// These members are defaulted here because the header only declares Programa, and unique_ptr needs
// the complete type to destroy it.
Expresion::Expresion(Expresion&&) noexcept = default;
Expresion& Expresion::operator=(Expresion&&) noexcept = default;
Expresion::~Expresion() = default;

Expresion Expresion::compilar(std::string_view texto, const Ambito& ambito,
                              const OpcionesExpresion& opciones) {
    return Expresion(compilar_programa(texto, ambito, opciones));
}

Expresion Expresion::compilar_condicion(std::string_view texto, const Ambito& ambito,
                                        const OpcionesExpresion& opciones) {
    Expresion e = compilar(texto, ambito, opciones);
    Tipo t = e.tipo();
    // A null or unknown type passes, since a variable shows its type only when it is read.
    // verdadera repeats the check on the computed cell.
    if (t != Tipo::logico && t != Tipo::nulo && t != Tipo::desconocido)
        throw ErrorExpresion(
            CodigoError::tipo_incorrecto,
            std::string("La condición debe dar un valor lógico y da un ") + nombre_tipo(t), 1);
    return e;
}

const Celda& Expresion::calcular() {
    // Functions and operators share this counter during one evaluation, so without the reset the
    // amount of one record would carry over to the next.
    p_->producido = 0;
    return evaluar_nodo(*p_, p_->raiz);
}

tablas::Valor Expresion::evaluar() {
    // With null pointers, an expression that reads a field throws instead of using a record left
    // by an earlier call.
    std::fill(p_->registros.begin(), p_->registros.end(), nullptr);
    return valor_de_celda(calcular());
}

tablas::Valor Expresion::evaluar(const tablas::Registro& registro) {
    return valor_de_celda(evaluar_celda(registro));
}

const Celda& Expresion::evaluar_celda(const tablas::Registro& registro) {
    p_->registros[0] = &registro;
    return calcular();
}

tablas::Valor Expresion::evaluar(std::span<const tablas::Registro* const> registros) {
    // Surplus records are ignored and missing ones become null: with three tables and two records,
    // slot 2 is null and reading its fields throws.
    for (size_t k = 0; k < p_->registros.size(); ++k)
        p_->registros[k] = k < registros.size() ? registros[k] : nullptr;
    return valor_de_celda(calcular());
}

bool Expresion::verdadera(const Celda& c) const {
    if (c.tipo == Tipo::logico) return c.logico;
    if (c.tipo == Tipo::nulo) return false;
    throw ErrorExpresion(
        CodigoError::tipo_incorrecto,
        std::string("La condición debe dar un valor lógico y da un ") + nombre_tipo(c.tipo), 1);
}

bool Expresion::cumple() {
    std::fill(p_->registros.begin(), p_->registros.end(), nullptr);
    return verdadera(calcular());
}

bool Expresion::cumple(const tablas::Registro& registro) {
    return verdadera(evaluar_celda(registro));
}

bool Expresion::cumple(std::span<const tablas::Registro* const> registros) {
    for (size_t k = 0; k < p_->registros.size(); ++k)
        p_->registros[k] = k < registros.size() ? registros[k] : nullptr;
    return verdadera(calcular());
}

const std::string& Expresion::texto() const {
    return p_->fuente;
}

Tipo Expresion::tipo() const {
    return p_->nodos[size_t(p_->raiz)].tipo;
}

std::vector<std::string> Expresion::alias() const {
    std::vector<std::string> r;
    for (const auto& t : p_->tablas)
        r.push_back(t.alias);
    return r;
}

std::optional<int> Expresion::campo_directo() const {
    const Nodo& n = p_->nodos[size_t(p_->raiz)];
    // A field of another table, or a field inside an operation, gives no index.
    if (n.clase == Clase::campo && n.tabla == 0) return n.campo;
    return std::nullopt;
}

bool Expresion::da_entero() const {
    const Nodo& n = p_->nodos[size_t(p_->raiz)];
    // Only the root counts: INT(x) qualifies, INT(x) + 1 does not.
    if (n.clase != Clase::funcion) return false;
    switch (Funcion(n.codigo)) {
        case Funcion::recno:
        case Funcion::len:
        case Funcion::at:
        case Funcion::rat:
        case Funcion::occurs:
        case Funcion::year:
        case Funcion::month:
        case Funcion::day:
        case Funcion::int_:
            return true;
        default:
            return false;
    }
}

int Expresion::decimales_de_campos() const {
    // Solo los nodos alcanzables desde la raíz: los plegados dejan hijos sueltos.
    int d = 0;
    // The walk keeps its own stack of pending nodes. Fields of 2 and 4 decimals multiplied
    // together give 4, the maximum, not 6.
    std::vector<int32_t> pendientes{p_->raiz};
    while (!pendientes.empty()) {
        const Nodo& n = p_->nodos[size_t(pendientes.back())];
        pendientes.pop_back();
        if (n.clase == Clase::campo && n.tipo == Tipo::numero)
            d = std::max(d, p_->tablas[size_t(n.tabla)].tabla->campos()[size_t(n.campo)].decimales);
        for (int k = 0; k < n.cuantos; ++k)
            pendientes.push_back(p_->hijos[size_t(n.primero + k)]);
    }
    return d;
}

}  // namespace veldra::expresion
