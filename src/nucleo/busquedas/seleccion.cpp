#include "nucleo/busquedas/seleccion.h"

#include <algorithm>

#include "nucleo/busquedas/busqueda.h"
#include "nucleo/busquedas/seleccion_tablas.h"
#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/error.h"

namespace veldra::nucleo {

SeleccionMultiple::SeleccionMultiple(Sesion& s, std::string_view cadena)
    : s_(s), p_(leer_parametros(cadena)) {
    exigir_parametros(p_);
    p_.alias = std::string(recortar(p_.alias));
    alias_completa_ = p_.alias + "_01";
    alias_vista_ = p_.alias + "_02";
    crear_tablas(tabla_de_busqueda(s, p_.alias));
    try {
        // Todo se lista desde la tabla completa, que lleva `tocado` además de los campos.
        lista_.emplace(*completa_, alias_completa_, p_, &s.variables());
        const auto& campos = lista_->campos();
        auto t = std::find(campos.begin(), campos.end(), tocado_completa_);
        if (t != campos.end()) columna_tocado_ = int(t - campos.begin());
        columnas_ = columnas_busqueda(Rejilla::seleccionar, p_, *completa_, campos, s.g.xpic1);
        buscar({});
    } catch (...) {
        lista_.reset();
        f_cerrar(s_, alias_completa_ + "," + alias_vista_);
        throw;
    }
    retorno_ = p_.tocados;
}

SeleccionMultiple::~SeleccionMultiple() {
    try {
        if (abierta()) cerrar();
    } catch (...) {
        // Un destructor no lanza; cerrar las tablas de trabajo no tiene más que fallar.
    }
}

void SeleccionMultiple::crear_tablas(tablas::Tabla& origen) {
    // Una selección anterior que no se cerró tendría abiertos estos alias y sus archivos.
    f_cerrar(s_, alias_completa_ + "," + alias_vista_);
    auto completa = crear_tabla_completa(s_, origen, p_.alias, alias_completa_);
    tocado_completa_ = completa->indice_obligatorio(campo_tocado);
    // Las marcas previas: el valor guardado, con sus blancos finales, en cualquier lugar de
    // TOCADOS. Como lo devuelto separa los valores rellenados con ", ", devolverlo tal cual
    // vuelve a marcar las mismas filas.
    if (!p_.tocados.empty()) {
        int retorno = campo_de_busqueda(*completa, p_.retorno, "RETORNO");
        std::vector<uint32_t> marcados;
        completa->recorrer([&](const tablas::Registro& r) {
            std::string v = texto_guardado(*completa, r, retorno);
            if (!v.empty() && p_.tocados.find(v) != std::string::npos)
                marcados.push_back(r.numero());
            return true;
        });
        for (uint32_t n : marcados)
            completa->actualizar(n, {{tocado_completa_, true}});
    }
    auto vista = crear_tabla_vista(s_, *completa, alias_vista_);
    tocado_vista_ = vista->indice_obligatorio(campo_tocado);
    registro_vista_ = vista->indice_obligatorio(campo_registro);
    completa_ = &s_.areas.poner(alias_completa_, std::move(completa), false);
    vista_ = &s_.areas.poner(alias_vista_, std::move(vista), false);
}

void SeleccionMultiple::buscar(std::string_view escrito) {
    if (!abierta()) return;
    auto listadas = lista_->listar(escrito);
    vista_->vaciar();
    filas_.clear();
    std::vector<tablas::Asignaciones> nuevas;
    nuevas.reserve(listadas.size());
    const auto& campos = completa_->campos();
    for (auto& l : listadas) {
        tablas::Registro r = completa_->leer(l.registro);
        tablas::Asignaciones a;
        for (size_t k = 0; k < campos.size(); ++k) {
            tablas::Valor v = r.valor(int(k));
            if (!v.es_nulo() || campos[k].nulable()) a.emplace_back(int(k), std::move(v));
        }
        a.emplace_back(registro_vista_, tablas::Valor(double(l.registro)));
        nuevas.push_back(std::move(a));
        bool tocado = r.valor(tocado_completa_).logico();
        // La lista guarda los valores de cuando recorrió la tabla: la marca es la de ahora.
        if (columna_tocado_ >= 0) l.valores[size_t(columna_tocado_)] = tablas::Valor(tocado);
        filas_.push_back({l.registro, tocado, std::move(l.valores)});
    }
    if (!nuevas.empty()) vista_->agregar_varios(nuevas);
}

void SeleccionMultiple::marcar(size_t fila, bool tocado) {
    FilaSeleccion& f = filas_[fila];
    completa_->actualizar(f.registro, {{tocado_completa_, tocado}});
    // La vista se llena en el orden de la lista: la fila i es su registro i + 1.
    vista_->actualizar(uint32_t(fila + 1), {{tocado_vista_, tocado}});
    f.tocado = tocado;
    if (columna_tocado_ >= 0) f.valores[size_t(columna_tocado_)] = tablas::Valor(tocado);
}

void SeleccionMultiple::pulsar(size_t fila) {
    if (!abierta() || fila >= filas_.size()) return;
    marcar(fila, !filas_[fila].tocado);
}

void SeleccionMultiple::marcar_listadas(bool tocado) {
    if (!abierta()) return;
    for (size_t i = 0; i < filas_.size(); ++i)
        if (filas_[i].tocado != tocado) marcar(i, tocado);
}

std::string SeleccionMultiple::guardar_seleccion() {
    if (!abierta()) return retorno_;
    std::string r;
    const int retorno = lista_->campo_retorno();
    completa_->recorrer([&](const tablas::Registro& reg) {
        if (reg.valor(tocado_completa_).logico())
            r += texto_guardado(*completa_, reg, retorno) + ", ";
        return true;
    });
    retorno_ = std::move(r);
    return cerrar();
}

std::string SeleccionMultiple::cerrar() {
    if (!abierta()) return retorno_;
    lista_.reset();  // sus expresiones apuntan a la tabla completa
    filas_.clear();
    completa_ = vista_ = nullptr;
    f_cerrar(s_, alias_completa_ + "," + alias_vista_);
    if (s_.areas.abierta(p_.alias)) s_.areas.seleccionar(p_.alias);
    return retorno_;
}

}  // namespace veldra::nucleo
