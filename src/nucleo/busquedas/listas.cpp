#include "nucleo/busquedas/listas.h"

#include <map>

#include "nucleo/comun/etiquetas.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/condicion_clientes.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

struct Lista {
    const char* tabla;
    ClaseBusqueda clase;
};

const std::map<std::string, Lista>& listas() {
    static const std::map<std::string, Lista> m = {
        {"clientes", {"vdctacli", ClaseBusqueda::buscar3}},
        {"articulos", {"vdctainv", ClaseBusqueda::buscar3}},
        {"grupos", {"vdgruinv", ClaseBusqueda::busca}},
    };
    return m;
}

std::string cadena_de(const std::string& lista, const Sesion& s) {
    if (lista == "articulos") return cadenas::busqueda_articulos();
    if (lista == "grupos") return cadenas::busqueda_grupos();
    return cadenas::busqueda_clientes(condicion_clientes(s.g.c_filtro));
}

}  // namespace

bool es_lista(const std::string& lista) {
    return listas().count(lista) > 0;
}

std::unique_ptr<Busqueda> abrir_lista(Sesion& s, const std::string& lista,
                                      const std::string& empresa) {
    auto l = listas().find(lista);
    if (l == listas().end())
        throw Error(CodigoError::argumento_invalido, "Lista desconocida: " + lista);
    auto e = empresa_pedida(s, empresa);
    f_selecciona(s, ruta_tabla(e.carpeta, l->second.tabla), "archi0");
    return std::make_unique<Busqueda>(s, cadena_de(lista, s), l->second.clase);
}

}  // namespace veldra::nucleo
