#pragma once

// Los parámetros de las búsquedas (buscar3, busca) y de la selección múltiple, tal como
// llegan en su cadena de etiquetas.

#include <string>
#include <string_view>
#include <vector>

namespace veldra::nucleo {

struct ParametrosBusqueda {
    std::string ventana;        // <VENTANA : el título de la barra
    std::string alias;          // <ALIAS : la tabla de origen, ya abierta por el llamador
    std::string campos;         // <CAMPOS : los campos listados, separados por comas
    std::string titulos;        // <TITULOS : un título por columna
    std::string filtro;         // <FILTRO : la condición de toda fila listada
    std::string retorno;        // <RETORNO : el campo cuyo valor se devuelve
    std::string buscando;       // <BUSCANDO : el texto donde se buscan las palabras
    std::string ordenado;       // <ORDENADO : el orden de la lista
    std::string titulo_buscar;  // <TITULO BUSCAR : lo que sigue a "Buscar"
    std::string tipos;          // <TIPOS DE CAMPO : una letra por columna
    std::string otro_valor;     // <OTRO VALOR : acción tras cada elección
    std::string tocados;        // TOCADOS , sin "<": lo marcado antes (selección múltiple)
};

// Cada valor tal cual, sin recortar. No comprueba nada.
ParametrosBusqueda leer_parametros(std::string_view cadena);

// Lanza Error si falta (o está en blanco) alguno de los que la lista necesita: ALIAS,
// CAMPOS, TITULOS, FILTRO, RETORNO, BUSCANDO u ORDENADO.
void exigir_parametros(const ParametrosBusqueda& p);

// El rótulo junto al cuadro de búsqueda: "Buscar", un blanco y <TITULO BUSCAR >.
std::string rotulo_buscar(const ParametrosBusqueda& p);

// Corta en cada coma; no recorta las partes. "" no tiene partes.
std::vector<std::string> partes_por_comas(std::string_view lista);

}  // namespace veldra::nucleo
