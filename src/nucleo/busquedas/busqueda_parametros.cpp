#include "nucleo/busquedas/busqueda_parametros.h"

#include "nucleo/comun/etiquetas.h"
#include "nucleo/comun/texto.h"
#include "tablas/error.h"

namespace veldra::nucleo {

ParametrosBusqueda leer_parametros(std::string_view cadena) {
    ParametrosBusqueda p;
    p.ventana = f_saca("<VENTANA ", cadena);
    p.alias = f_saca("<ALIAS ", cadena);
    p.campos = f_saca("<CAMPOS ", cadena);
    p.titulos = f_saca("<TITULOS ", cadena);
    p.filtro = f_saca("<FILTRO ", cadena);
    p.retorno = f_saca("<RETORNO ", cadena);
    p.buscando = f_saca("<BUSCANDO ", cadena);
    p.ordenado = f_saca("<ORDENADO ", cadena);
    p.titulo_buscar = f_saca("<TITULO BUSCAR ", cadena);
    p.tipos = f_saca("<TIPOS DE CAMPO ", cadena);
    p.otro_valor = f_saca("<OTRO VALOR ", cadena);
    // Sin "<": la primera aparición en cualquier parte de la cadena es la que cuenta.
    p.tocados = f_saca("TOCADOS ", cadena);
    return p;
}

void exigir_parametros(const ParametrosBusqueda& p) {
    const std::pair<const char*, const std::string*> obligatorios[] = {
        {"ALIAS", &p.alias},       {"CAMPOS", &p.campos},   {"TITULOS", &p.titulos},
        {"FILTRO", &p.filtro},     {"RETORNO", &p.retorno}, {"BUSCANDO", &p.buscando},
        {"ORDENADO", &p.ordenado},
    };
    for (const auto& [etiqueta, valor] : obligatorios)
        if (recortar(*valor).empty())
            throw Error(CodigoError::argumento_invalido,
                        std::string("A la búsqueda le falta el parámetro <") + etiqueta + ">.",
                        "leer_parametros");
}

std::string rotulo_buscar(const ParametrosBusqueda& p) {
    return p.titulo_buscar.empty() ? "Buscar" : "Buscar " + p.titulo_buscar;
}

std::vector<std::string> partes_por_comas(std::string_view lista) {
    std::vector<std::string> r;
    if (lista.empty()) return r;
    size_t i = 0;
    while (true) {
        size_t j = lista.find(',', i);
        r.emplace_back(lista.substr(i, j == std::string_view::npos ? lista.size() - i : j - i));
        if (j == std::string_view::npos) return r;
        i = j + 1;
    }
}

}  // namespace veldra::nucleo
