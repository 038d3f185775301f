#pragma once

// La forma compilada de una expresión: un árbol guardado en vectores, con los campos ya
// resueltos a su tabla, su índice y su lugar en el registro.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "celda.h"
#include "tablas/pagina_codigos.h"
#include "tablas/tabla.h"
#include "tipo.h"
#include "variables.h"

namespace veldra::expresion {

enum class Clase : uint8_t { constante, campo, variable, operacion, funcion };

enum class Op : uint8_t {
    negativo,
    positivo,
    no,
    y,
    o,
    sumar,
    restar,
    multiplicar,
    dividir,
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
};

struct Nodo {
    Clase clase = Clase::constante;
    uint8_t codigo = 0;             // Op o Funcion
    Tipo tipo = Tipo::desconocido;  // tipo conocido al compilar
    int columna = 0;
    int32_t primero = 0;  // hijos: Programa::hijos[primero, primero + cuantos)
    int32_t cuantos = 0;
    // Campo: tabla (índice en Programa::tablas), índice visible y su lugar en el registro.
    int32_t tabla = -1;
    int32_t campo = -1;
    int32_t desplazamiento = 0;
    int32_t ancho = 0;
    // Campo C de texto traducible y sin nulos: se lee de los bytes sin pasar por Valor.
    bool rapido = false;
    // Campo N o F sin nulos: se lee de los bytes.
    bool numerico = false;
    // Campo C leído como Valor: el motor quita los blancos finales y aquí se devuelven.
    bool rellenar = false;
    std::string nombre;                    // variable, en minúsculas
    Celda celda;                           // resultado; en las constantes, su valor
    std::vector<const Celda*> argumentos;  // funciones: los valores de los hijos
};

struct TablaUsada {
    std::string alias;
    const tablas::Tabla* tabla = nullptr;
    const tablas::PaginaCodigos* pagina = nullptr;
};

struct Programa {
    std::string fuente;
    std::vector<Nodo> nodos;
    std::vector<int32_t> hijos;
    int32_t raiz = -1;
    // La 0 es siempre la principal (sus campos se nombran sin alias); puede no haber tabla.
    std::vector<TablaUsada> tablas;
    const Variables* variables = nullptr;
    Comparacion comparacion = Comparacion::exacta;
    std::function<tablas::FechaHora()> reloj;
    // Registro actual de cada tabla durante una evaluación.
    std::vector<const tablas::Registro*> registros;
    // Bytes de texto producidos en la evaluación en curso, contra el tope por evaluación.
    size_t producido = 0;
};

// Tope de un texto producido (SPACE, REPLICATE, PADL, +, ...), en caracteres.
inline constexpr size_t limite_texto = 1'000'000;
// Tope de los bytes de texto que produce una evaluación entera.
inline constexpr size_t limite_por_evaluacion = 16'000'000;
// Tope del texto de una expresión y de la profundidad de su árbol.
inline constexpr size_t limite_fuente = 10'000;
inline constexpr int limite_profundidad = 500;

}  // namespace veldra::expresion
