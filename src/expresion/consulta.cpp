/*
 * Runs a query over a table: it compiles the condition, columns and order keys against one scope,
 * walks the records once, and keeps the calculated rows with their record numbers. Since
 * compilation comes first, a malformed expression fails before any record is read. Sorting and the
 * limit follow, and the column definitions are worked out last, from the rows that remain. Writing
 * to a new table reuses that in-memory result, while counting has its own lighter walk that builds
 * no rows. The list functions turn comma-separated text into the columns and order entries that a
 * query takes.
 */
#include "consulta.h"

#include <algorithm>
#include <numeric>

#include "ambito.h"
#include "consulta_campos.h"
#include "expresion.h"
#include "lista.h"
#include "operaciones.h"
#include "texto_utf8.h"

namespace veldra::expresion {

namespace {

// Antepone al mensaje la parte de la consulta en que está el error. Se llama en cada
// registro: el rótulo llega hecho y solo se copia si hay error.
template <typename F>
auto en(std::string_view parte, F&& f) -> decltype(f()) {
    // Only ErrorExpresion is caught; other exceptions pass through as they are. The return type is
    // decltype(f()), so a callable that returns a reference still hands back a reference and not a
    // copy.
    try {
        return f();
    } catch (const ErrorExpresion& e) {
        // The code and column stay those of the original error, and only the text gains the
        // prefix.
        throw ErrorExpresion(e.codigo(), std::string(parte) + ": " + e.detalle(), e.columna());
    }
}

// One order key. Either columna is 0 or more and the key is read from the finished row, or it is
// -1 and expresion must hold a value, because calcular_claves() dereferences it without checking.
struct Clave {
    int columna = -1;  // columna del resultado, o -1 si es una expresión propia
    std::optional<Expresion> expresion;
    std::string rotulo;  // para los mensajes de error
};

class Seleccion {
  public:
    // The table and the query are kept by reference, so both must outlive this object.
    Seleccion(tablas::Tabla& origen, const Consulta& c, const EntornoConsulta& e)
        : origen_(origen),
          consulta_(c),
          ambito_(Ambito(origen, e.alias).con_variables(e.variables)),
          opciones_{Comparacion::consulta, e.reloj} {}

    // To be called once per object: compilar() appends to the member vectors, so a second call
    // would find its own column names repeated and throw.
    ResultadoConsulta ejecutar() {
        compilar();
        ResultadoConsulta r;
        std::vector<std::vector<Celda>> claves;
        bool sin_orden = claves_.empty();
        // No limit becomes SIZE_MAX, which the comparisons below can use without a special case.
        // With a limit of 0 the walk is skipped, but everything has been compiled, so errors still
        // surface and the column definitions are still filled in.
        size_t tope = consulta_.limite.value_or(SIZE_MAX);
        if (tope > 0) {
            origen_.recorrer([&](const tablas::Registro& reg) {
                if (condicion_ && !en("En la condición", [&] { return condicion_->cumple(reg); }))
                    return true;
                std::vector<tablas::Valor> fila;
                fila.reserve(columnas_.size());
                for (size_t k = 0; k < columnas_.size(); ++k)
                    fila.push_back(en(rotulos_[k], [&] { return columnas_[k].evaluar(reg); }));
                // Must come before the row is moved into the result, since a key may be read from
                // one of its columns. Keys and rows are added in step, so claves[i] belongs to
                // r.filas[i].
                if (!sin_orden) claves.push_back(calcular_claves(reg, fila));
                r.filas.push_back(std::move(fila));
                r.registros.push_back(reg.numero());
                // Returning false ends the walk. Without an order, a limit of 3 stops it at the
                // third matching record; with an order every record has to be seen, as the last
                // one may sort first.
                return !sin_orden || r.filas.size() < tope;
            });
        }
        if (!sin_orden) ordenar(r, claves, tope);
        // Done after the cut, so widths come from the surviving rows: a long text in a row dropped
        // by the limit does not widen its column.
        for (size_t k = 0; k < columnas_.size(); ++k)
            r.campos.push_back(
                definicion_de_columna(nombres_[k], columnas_[k], origen_, r.filas, k));
        return r;
    }

  private:
    void compilar() {
        // A condition made only of blanks counts as none, and condicion_ stays empty.
        if (consulta_.condicion.find_first_not_of(" \t\r\n") != std::string::npos)
            condicion_ = en("En la condición", [&] {
                return Expresion::compilar_condicion(consulta_.condicion, ambito_, opciones_);
            });
        std::vector<Columna> columnas = consulta_.columnas;
        if (columnas.empty())
            for (const auto& c : origen_.campos())
                columnas.push_back({c.nombre, c.nombre});
        for (size_t k = 0; k < columnas.size(); ++k) {
            const auto& c = columnas[k];
            // The final name is not known until the expression compiles, so an unnamed column is
            // identified in compile errors by its own text.
            std::string rotulo = c.nombre.empty() ? "«" + c.expresion + "»" : c.nombre;
            columnas_.push_back(en("En la columna " + rotulo, [&] {
                return Expresion::compilar(c.expresion, ambito_, opciones_);
            }));
            std::string nombre = c.nombre;
            // An unnamed column takes the field's name if it is just a field, otherwise its
            // position counted from 1: a calculated third column becomes EXP_3.
            if (nombre.empty()) {
                auto campo = columnas_.back().campo_directo();
                nombre = campo ? origen_.campos()[size_t(*campo)].nombre
                               : "EXP_" + std::to_string(k + 1);
            }
            // Names are compared without regard to ASCII case, so "Total" and "TOTAL" clash.
            // Generated names go through the same check as given ones.
            for (const auto& otro : nombres_)
                if (minusculas_ascii(otro) == minusculas_ascii(nombre))
                    throw Error(CodigoError::argumento_invalido,
                                "La columna " + nombre + " está repetida en la consulta.");
            nombres_.push_back(nombre);
            rotulos_.push_back("En la columna " + nombre);
        }
        // Result columns are looked up before the entry is treated as an expression. With a column
        // "precio * 2" named precio, ordering by precio therefore uses the doubled value and not
        // the source field.
        for (const auto& o : consulta_.orden) {
            Clave clave;
            std::string nombre = minusculas_ascii(o);
            nombre.erase(0, nombre.find_first_not_of(" \t"));
            nombre.erase(nombre.find_last_not_of(" \t") + 1);
            for (size_t k = 0; k < nombres_.size(); ++k)
                if (minusculas_ascii(nombres_[k]) == nombre) clave.columna = int(k);
            clave.rotulo = "En el orden «" + o + "»";
            if (clave.columna < 0)
                clave.expresion.emplace(
                    en(clave.rotulo, [&] { return Expresion::compilar(o, ambito_, opciones_); }));
            claves_.push_back(std::move(clave));
        }
    }

    std::vector<Celda> calcular_claves(const tablas::Registro& reg,
                                       const std::vector<tablas::Valor>& fila) {
        std::vector<Celda> c(claves_.size());
        for (size_t k = 0; k < claves_.size(); ++k) {
            if (claves_[k].columna >= 0) {
                celda_de_valor(fila[size_t(claves_[k].columna)], c[k]);
                continue;
            }
            // evaluar_celda() gives a reference, which the explicit return type carries through
            // en(); the contents are then copied into the key vector, which has to last until the
            // sort.
            copiar_celda(
                en(claves_[k].rotulo,
                   [&]() -> const Celda& { return claves_[k].expresion->evaluar_celda(reg); }),
                c[k]);
        }
        return c;
    }

    // Sorts positions rather than rows, so the keys can stay where they are. Keys 3, 1, 3 give the
    // order 1, 0, 2, with the tie kept in record order; a limit of 2 then leaves rows 1 and 0.
    static void ordenar(ResultadoConsulta& r, const std::vector<std::vector<Celda>>& claves,
                        size_t tope) {
        std::vector<size_t> orden(r.filas.size());
        std::iota(orden.begin(), orden.end(), 0);
        std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
            // The first key that differs decides; later keys only break ties.
            for (size_t k = 0; k < claves[a].size(); ++k)
                if (int c = comparar_para_ordenar(claves[a][k], claves[b][k])) return c < 0;
            return false;
        });
        if (orden.size() > tope) orden.resize(tope);
        ResultadoConsulta o;
        // Each position appears once in orden, so moving its row out is sound. Rows and record
        // numbers are rebuilt together to stay paired.
        for (size_t i : orden) {
            o.filas.push_back(std::move(r.filas[i]));
            o.registros.push_back(r.registros[i]);
        }
        r.filas = std::move(o.filas);
        r.registros = std::move(o.registros);
    }

    tablas::Tabla& origen_;
    const Consulta& consulta_;
    Ambito ambito_;
    OpcionesExpresion opciones_;
    std::optional<Expresion> condicion_;
    std::vector<Expresion> columnas_;
    std::vector<std::string> nombres_;
    std::vector<std::string> rotulos_;  // "En la columna X", para los mensajes de error
    std::vector<Clave> claves_;
};

// Takes the result by value so that its cells can be moved into the new table. The callback only
// decides where that table is created.
std::unique_ptr<tablas::Tabla> volcar(
    tablas::Tabla& origen, ResultadoConsulta r,
    const std::function<std::unique_ptr<tablas::Tabla>(const std::vector<tablas::DefinicionCampo>&,
                                                       const tablas::OpcionesCreacion&)>& crear) {
    tablas::OpcionesCreacion oc;
    oc.pagina_codigos = origen.pagina_codigos();
    auto t = crear(r.campos, oc);
    std::vector<tablas::Asignaciones> filas;
    filas.reserve(r.filas.size());
    for (auto& fila : r.filas) {
        tablas::Asignaciones a;
        // A null for a column that does not admit nulls is left out of the assignments instead of
        // being written.
        for (size_t k = 0; k < fila.size(); ++k)
            if (!fila[k].es_nulo() || r.campos[k].nulable)
                a.emplace_back(int(k), std::move(fila[k]));
        filas.push_back(std::move(a));
    }
    if (!filas.empty()) t->agregar_varios(filas);
    return t;
}

}  // namespace

ResultadoConsulta seleccionar(tablas::Tabla& origen, const Consulta& consulta,
                              const EntornoConsulta& entorno) {
    return Seleccion(origen, consulta, entorno).ejecutar();
}

std::unique_ptr<tablas::Tabla> seleccionar_en_tabla(tablas::Tabla& origen, const Consulta& consulta,
                                                    const std::string& ruta,
                                                    const EntornoConsulta& entorno,
                                                    const tablas::OpcionesApertura& apertura) {
    // The query runs in full before volcar() starts, so if it fails no table has been created.
    return volcar(origen, seleccionar(origen, consulta, entorno),
                  [&](const auto& campos, const auto& oc) {
                      return tablas::Tabla::crear(ruta, campos, oc, apertura);
                  });
}

std::unique_ptr<tablas::Tabla> seleccionar_en_tabla(tablas::Tabla& origen, const Consulta& consulta,
                                                    std::unique_ptr<tablas::Archivo> dbf,
                                                    std::unique_ptr<tablas::Archivo> memo,
                                                    const EntornoConsulta& entorno,
                                                    const tablas::OpcionesApertura& apertura) {
    return volcar(
        origen, seleccionar(origen, consulta, entorno), [&](const auto& campos, const auto& oc) {
            // Moving out of the captured pointers relies on volcar() calling this just once.
            return tablas::Tabla::crear(std::move(dbf), std::move(memo), campos, oc, apertura);
        });
}

size_t contar(tablas::Tabla& origen, std::string_view condicion, const EntornoConsulta& entorno) {
    if (condicion.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        size_t n = 0;
        // The comma expression counts the record and returns true, so the walk goes on to the end.
        origen.recorrer([&](const tablas::Registro&) { return ++n, true; });
        return n;
    }
    Ambito ambito = Ambito(origen, entorno.alias).con_variables(entorno.variables);
    auto c = en("En la condición", [&] {
        return Expresion::compilar_condicion(condicion, ambito,
                                             {Comparacion::consulta, entorno.reloj});
    });
    size_t n = 0;
    origen.recorrer([&](const tablas::Registro& r) {
        if (en("En la condición", [&] { return c.cumple(r); })) ++n;
        return true;
    });
    return n;
}

// For "precio * 2 AS total" the last blank separates "total" from "precio * 2 AS"; removing the AS
// and the blanks before it leaves "precio * 2" as the expression.
std::vector<Columna> columnas_de_lista(std::string_view lista) {
    std::vector<Columna> r;
    for (auto& p : dividir_lista(lista)) {
        // "expresión AS nombre": la última palabra es el nombre si la precede AS entre blancos.
        Columna c;
        c.expresion = p.texto;
        size_t fin_nombre = p.texto.size();
        size_t inicio_nombre = p.texto.find_last_of(" \t");
        if (inicio_nombre != std::string::npos && inicio_nombre + 1 < fin_nombre) {
            std::string nombre = p.texto.substr(inicio_nombre + 1);
            std::string antes = p.texto.substr(0, inicio_nombre);
            antes.erase(antes.find_last_not_of(" \t") + 1);
            // The character check also keeps an AS inside a literal from being taken: in 'uno as
            // dos' the last word is dos' and the quote rules it out.
            bool es_nombre =
                nombre.find_first_not_of(
                    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                std::string::npos;
            // More than 3 characters means that something precedes the blank and the AS; otherwise
            // the whole text stays as the expression.
            if (es_nombre && antes.size() > 3 &&
                minusculas_ascii(antes.substr(antes.size() - 2)) == "as" &&
                (antes[antes.size() - 3] == ' ' || antes[antes.size() - 3] == '\t')) {
                c.nombre = nombre;
                c.expresion = antes.substr(0, antes.size() - 2);
                c.expresion.erase(c.expresion.find_last_not_of(" \t") + 1);
            }
        }
        r.push_back(std::move(c));
    }
    return r;
}

std::vector<std::string> orden_de_lista(std::string_view lista) {
    std::vector<std::string> r;
    for (auto& p : dividir_lista(lista))
        r.push_back(std::move(p.texto));
    return r;
}

}  // namespace veldra::expresion
