#pragma once

#include <cstdint>

namespace veldra::expresion {

// Tipo de un valor del lenguaje. `desconocido` solo aparece al compilar: el tipo de una
// variable del programa o de un IIF con ramas de tipos distintos se sabe al evaluar.
enum class Tipo : uint8_t { nulo, texto, numero, fecha, logico, fecha_hora, desconocido };

// Nombre del tipo para los mensajes ("texto", "número", ...).
const char* nombre_tipo(Tipo t);

// Cómo se comparan dos textos con = (y con <>, <, >, <=, >=, BETWEEN, INLIST).
enum class Comparacion : uint8_t {
    // Fuera de las consultas: iguales solo si coinciden enteros, sin contar blancos finales.
    exacta,
    // En las consultas: sobre el largo del más corto de los dos; el texto vacío coincide
    // con cualquiera. Los llamadores rellenan el valor buscado al ancho del campo.
    consulta,
};

}  // namespace veldra::expresion
