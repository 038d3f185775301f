#pragma once

// La cadena de etiquetas con la que el mosaico de búsqueda abre la ventana "busca".

#include <string>

namespace veldra::nucleo {

// Lo que el anfitrión le pone al mosaico.
struct ParametrosBuscarDato {
    std::string elarchivo;   // alias donde se busca
    std::string loscampos;   // campos de la lista, separados por comas
    std::string lostitulos;  // títulos de las columnas
    std::string elbuscando;  // expresión contra la que se buscan las palabras
    std::string elretorno;   // campo que se devuelve
    std::string laventana;   // título de la ventana
    std::string elordenado;  // campo del orden
    std::string eltitulo;    // lo que va tras "Buscar"
};

// "<ALIAS …><CAMPOS …><TITULOS …><BUSCANDO …><RETORNO …><VENTANA …><FILTRO verdad>
// <ORDENADO …><TITULO BUSCAR …>", en ese orden y sin separadores.
std::string cadena_buscar_dato(const ParametrosBuscarDato& p);

}  // namespace veldra::nucleo
