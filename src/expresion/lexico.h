#pragma once

// Análisis léxico de una expresión: el texto se corta en fichas con su columna.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tablas/fecha.h"

namespace veldra::expresion {

enum class Ficha : uint8_t {
    fin,
    numero,
    texto,
    fecha,  // {} o {^aaaa-mm-dd}
    fecha_hora,
    logico,
    nulo,    // .NULL.
    nombre,  // campo, variable o función; con alias si se escribió alias.campo o alias->campo
    mas,
    menos,
    por,
    entre,
    resto,
    potencia,
    igual,
    exacto,
    distinto,
    menor,
    mayor,
    menor_igual,
    mayor_igual,
    contenido,
    no,
    y,
    o,
    abre,
    cierra,
    coma,
};

struct Token {
    Ficha clase = Ficha::fin;
    int columna = 0;    // en caracteres, desde 1
    size_t inicio = 0;  // bytes del texto fuente que ocupa la ficha
    size_t fin = 0;
    double numero = 0;
    bool logico = false;
    tablas::Fecha fecha;
    int32_t milisegundos = 0;
    std::string texto;  // el literal de texto, o el nombre en minúsculas
    std::string alias;  // en minúsculas; vacío si el nombre no lleva alias
};

// Corta el texto en fichas; la última es Ficha::fin. Lanza ErrorExpresion.
std::vector<Token> analizar(std::string_view fuente);

// Cómo se escribe la ficha en los mensajes («)», «AND», «fin de la expresión», ...).
std::string descripcion(const Token& t, std::string_view fuente);

}  // namespace veldra::expresion
