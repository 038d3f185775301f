#pragma once

// El catálogo de funciones del lenguaje: nombres, argumentos, tipos y su cálculo.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "celda.h"
#include "tablas/tabla.h"
#include "tipo.h"

namespace veldra::expresion {

enum class Funcion : uint8_t {
    upper,
    lower,
    alltrim,
    trim,
    rtrim,
    ltrim,
    left,
    right,
    substr,
    len,
    at,
    rat,
    occurs,
    strtran,
    padl,
    padr,
    padc,
    space,
    replicate,
    val,
    str,
    dtos,
    dtoc,
    ctod,
    date,
    time,
    year,
    month,
    day,
    empty,
    isnull,
    nvl,
    iif,
    between,
    inlist,
    round,
    int_,
    abs,
    max,
    min,
    mod,
    deleted,
    recno,
};

struct DescripcionFuncion {
    std::string_view nombre;  // en mayúsculas, como en los mensajes
    Funcion funcion;
    int minimo;
    int maximo;  // -1: sin tope
    // Lo que admite cada argumento: t texto, n número, d fecha (o fecha y hora),
    // l lógico, x cualquiera. El último se repite en las funciones sin tope.
    std::string_view firma;
};

// Por nombre en minúsculas; como en estos sistemas, vale una abreviatura de cuatro
// letras o más si no es ambigua (SUBS, ALLT, REPL). nullptr si no existe.
const DescripcionFuncion* buscar_funcion(std::string_view nombre);

// La descripción de una función del catálogo.
const DescripcionFuncion& descripcion_de(Funcion f);

// Depende del momento de la evaluación o del registro: no se calcula al compilar.
bool es_variable(Funcion f);

// Tipo del resultado con los tipos de los argumentos conocidos al compilar; lanza
// ErrorExpresion, en la columna del argumento, si uno conocido no vale.
Tipo tipo_de_funcion(const DescripcionFuncion& d, const std::vector<Tipo>& tipos,
                     const std::vector<int>& columnas);

struct ContextoFuncion {
    const tablas::Registro* actual = nullptr;  // registro actual de la tabla principal
    Comparacion modo = Comparacion::exacta;
    const std::function<tablas::FechaHora()>* reloj = nullptr;
    size_t* producido = nullptr;
    int columna = 0;
};

// Calcula la función con sus argumentos ya evaluados (IIF y NVL los evalúa el evaluador,
// que solo calcula la rama que elige). Lanza ErrorExpresion.
void aplicar(const DescripcionFuncion& d, const std::vector<const Celda*>& argumentos, Celda& r,
             const ContextoFuncion& ctx);

// Forma de texto de un valor que no es texto (PADL(123, 5) es "  123").
void texto_de_celda(const Celda& c, std::string& destino);

}  // namespace veldra::expresion
