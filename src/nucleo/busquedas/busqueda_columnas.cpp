#include "nucleo/busquedas/busqueda_columnas.h"

#include "tablas/error.h"

namespace veldra::nucleo {

std::vector<ColumnaBusqueda> columnas_busqueda(Rejilla rejilla, const ParametrosBusqueda& p,
                                               const tablas::Tabla& tabla,
                                               const std::vector<int>& campos,
                                               const std::string& mascara_numerica) {
    const size_t de_la_ventana = rejilla == Rejilla::busca ? 2 : 3;
    auto titulos = partes_por_comas(p.titulos);
    if (titulos.size() > de_la_ventana)
        throw Error(CodigoError::argumento_invalido,
                    "La búsqueda muestra " + std::to_string(de_la_ventana) +
                        " columnas y se le dieron " + std::to_string(titulos.size()) +
                        " títulos: " + p.titulos + ".",
                    "columnas_busqueda");
    if (titulos.size() > campos.size())
        throw Error(CodigoError::argumento_invalido,
                    "La búsqueda tiene " + std::to_string(titulos.size()) + " títulos y solo " +
                        std::to_string(campos.size()) + " campos: " + p.campos + ".",
                    "columnas_busqueda");
    // busca no atiende a las letras: sus columnas quedan siempre como se diseñaron.
    const std::string tipos = rejilla == Rejilla::busca ? std::string() : p.tipos;
    std::vector<ColumnaBusqueda> r;
    for (size_t i = 0; i < titulos.size(); ++i) {
        ColumnaBusqueda c;
        c.titulo = titulos[i];
        c.posicion = i;
        c.definicion = tabla.campos()[size_t(campos[i])];
        c.campo = c.definicion.nombre;
        if (rejilla == Rejilla::buscar3) {
            c.mayusculas = i < 2;
            if (i == 2) c.mascara = mascara_numerica;
        }
        // Una "C" quita la máscara: la columna muestra su valor como texto llano.
        if (i < tipos.size() && tipos[i] == 'C') c.mascara.clear();
        r.push_back(std::move(c));
    }
    return r;
}

}  // namespace veldra::nucleo
