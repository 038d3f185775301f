#include "nucleo/busquedas/busqueda_lista.h"

#include <algorithm>
#include <numeric>

#include "expresion/celda.h"
#include "expresion/consulta.h"
#include "expresion/operaciones.h"
#include "nucleo/comun/ayudantes.h"
#include "nucleo/comun/texto.h"
#include "tablas/error.h"

namespace veldra::nucleo {

using expresion::Celda;
using expresion::Expresion;
using expresion::Tipo;

namespace {

// Un error del lenguaje o del motor, contado con la parte de la búsqueda que lo da.
template <typename F>
auto en(const std::string& parte, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const Error& e) {
        throw Error(e.codigo(), parte + ": " + e.what(), "busqueda");
    }
}

std::string citar(std::string_view que, std::string_view texto) {
    return std::string(que) + " «" + std::string(texto) + "»";
}

}  // namespace

std::string palabras_de_busqueda(std::string_view escrito) {
    return mayusculas(recortar(escrito));
}

std::string texto_guardado(const tablas::Tabla& tabla, const tablas::Registro& registro,
                           int campo) {
    const tablas::Campo& c = tabla.campos()[size_t(campo)];
    if (c.es_memo() || c.binario())
        throw Error(CodigoError::tipo_incorrecto,
                    "El campo " + c.nombre + " no se puede devolver como texto: es " +
                        (c.es_memo() ? "un memo." : "binario."),
                    "busqueda");
    tablas::Valor v = registro.valor(campo);
    // El motor da los textos sin sus blancos finales; guardados, ocupan todo el ancho.
    if (v.es_texto()) return c.tipo == 'C' ? ajustar(v.texto(), size_t(c.ancho)) : v.texto();
    // Números, fechas y lógicos se guardan como caracteres ASCII en el registro.
    return std::string(reinterpret_cast<const char*>(registro.bytes()) + c.desplazamiento,
                       size_t(c.ancho));
}

int campo_de_busqueda(const tablas::Tabla& tabla, std::string_view nombre, const char* etiqueta) {
    std::string_view n = recortar(nombre);
    int i = tabla.indice(n);
    if (i < 0)
        throw Error(CodigoError::campo_inexistente,
                    "El campo «" + std::string(n) + "» de <" + etiqueta +
                        "> no existe en la tabla " + tabla.nombre() + ".",
                    "busqueda");
    return i;
}

ListaBusqueda::ListaBusqueda(tablas::Tabla& tabla, const std::string& alias,
                             const ParametrosBusqueda& p, const expresion::Variables* variables)
    : tabla_(tabla) {
    exigir_parametros(p);
    for (const auto& nombre : partes_por_comas(p.campos))
        campos_.push_back(campo_de_busqueda(tabla, nombre, "CAMPOS"));
    retorno_ = campo_de_busqueda(tabla, p.retorno, "RETORNO");

    expresion::Ambito ambito(tabla, alias);
    ambito.con_variables(variables);
    // Como en las consultas: un texto se compara sobre el largo del más corto.
    expresion::OpcionesExpresion op{expresion::Comparacion::consulta, {}};
    filtro_.emplace(en(citar("La condición de la búsqueda", p.filtro),
                       [&] { return Expresion::compilar_condicion(p.filtro, ambito, op); }));
    const std::string sobre_buscando = citar("La expresión de búsqueda", p.buscando);
    buscando_.emplace(
        en(sobre_buscando, [&] { return Expresion::compilar(p.buscando, ambito, op); }));
    Tipo t = buscando_->tipo();
    if (t != Tipo::texto && t != Tipo::desconocido)
        throw Error(CodigoError::tipo_incorrecto,
                    sobre_buscando + " debe dar un texto y da " + expresion::nombre_tipo(t) + ".",
                    "busqueda");
    for (const auto& clave : expresion::orden_de_lista(p.ordenado))
        orden_.push_back(en(citar("El orden de la búsqueda", p.ordenado),
                            [&] { return Expresion::compilar(clave, ambito, op); }));
}

void ListaBusqueda::recorrer_tabla() {
    const std::string al_filtrar = "Al evaluar la condición de la búsqueda";
    const std::string al_buscar = "Al evaluar la expresión de búsqueda";
    const std::string al_ordenar = "Al evaluar el orden de la búsqueda";
    std::vector<FilaGuardada> filas;
    std::vector<std::vector<Celda>> claves;
    fallo_buscando_.reset();
    uint32_t total = tabla_.total_registros();
    tabla_.recorrer([&](const tablas::Registro& r) {
        if (!en(al_filtrar, [&] { return filtro_->cumple(r); })) return true;
        FilaGuardada g;
        if (!fallo_buscando_) {
            try {
                const Celda& c =
                    en(al_buscar, [&]() -> const Celda& { return buscando_->evaluar_celda(r); });
                if (c.tipo != Tipo::texto && c.tipo != Tipo::nulo)
                    throw Error(CodigoError::tipo_incorrecto,
                                al_buscar + ": debe dar un texto y da " +
                                    expresion::nombre_tipo(c.tipo) + ".",
                                "busqueda");
                g.nulo = c.tipo == Tipo::nulo;
                if (!g.nulo) g.texto = para_comparar(c.texto);
            } catch (const Error& e) {
                fallo_buscando_ = e;
            }
        }
        g.fila.registro = r.numero();
        g.fila.valores.reserve(campos_.size());
        for (int k : campos_)
            g.fila.valores.push_back(r.valor(k));
        g.fila.retorno = texto_guardado(tabla_, r, retorno_);
        filas.push_back(std::move(g));
        std::vector<Celda> clave(orden_.size());
        for (size_t k = 0; k < orden_.size(); ++k)
            expresion::copiar_celda(
                en(al_ordenar, [&]() -> const Celda& { return orden_[k].evaluar_celda(r); }),
                clave[k]);
        claves.push_back(std::move(clave));
        return true;
    });
    std::vector<size_t> orden(filas.size());
    std::iota(orden.begin(), orden.end(), size_t(0));
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < orden_.size(); ++k)
            if (int c = expresion::comparar_para_ordenar(claves[a][k], claves[b][k])) return c < 0;
        return false;
    });
    guardadas_.clear();
    guardadas_.reserve(filas.size());
    textos_.clear();
    fin_texto_.clear();
    fin_texto_.reserve(filas.size());
    for (size_t i : orden) {
        FilaGuardada& g = filas[i];
        textos_ += g.texto;
        fin_texto_.push_back(textos_.size());
        textos_ += '\0';
        g.texto = std::string();
        guardadas_.push_back(std::move(g));
    }
    registros_recorridos_ = total;
}

std::vector<FilaBusqueda> ListaBusqueda::listar(std::string_view escrito) {
    if (!registros_recorridos_ || tabla_.total_registros() != *registros_recorridos_)
        recorrer_tabla();
    const std::string palabras = palabras_de_busqueda(escrito);
    if (!palabras.empty() && fallo_buscando_) throw *fallo_buscando_;
    std::vector<FilaBusqueda> filas;
    if (palabras.empty()) {
        filas.reserve(guardadas_.size());
        for (const auto& g : guardadas_)
            filas.push_back(g.fila);
        return filas;
    }
    // Lo que hace f_compara, con cada texto ya preparado al recorrer.
    const auto buscadas = palabras_para_comparar(palabras);
    if (buscadas.empty()) {
        for (const auto& g : guardadas_)
            if (!g.nulo) filas.push_back(g.fila);
        return filas;
    }
    // La primera palabra, de una pasada por todos los textos: la mayoría de las filas no la
    // tienen, y con una sola palabra no hace falta más. Una aparición que pasa del final de
    // su texto al siguiente no cuenta.
    const std::string_view todos(textos_);
    const std::string& primera = buscadas.front();
    std::string resto;
    size_t desde = 0, i = 0;
    while (i < guardadas_.size()) {
        size_t p = hallar_palabra(todos.substr(desde), primera);
        if (p == std::string_view::npos) break;
        p += desde;
        while (fin_texto_[i] < p)
            ++i;
        if (p + primera.size() > fin_texto_[i]) {
            desde = p + 1;
            continue;
        }
        bool cumple = !guardadas_[i].nulo;
        if (cumple && buscadas.size() > 1) {
            const size_t inicio = i == 0 ? 0 : fin_texto_[i - 1] + 1;
            resto.assign(todos.substr(inicio, fin_texto_[i] - inicio));
            cumple = contiene_palabras(buscadas, resto);
        }
        if (cumple) filas.push_back(guardadas_[i].fila);
        desde = fin_texto_[i] + 1;
        ++i;
    }
    return filas;
}

}  // namespace veldra::nucleo
