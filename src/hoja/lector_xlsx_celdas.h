#pragma once

// Las celdas de una hoja de un .xlsx (xl/worksheets/sheetN.xml), leídas por trozos con expat
// a medida que se descomprimen: la parte más grande del libro.

#include <cstdint>
#include <string>
#include <vector>

#include "modelo_fecha.h"
#include "modelo_hoja.h"
#include "zip_seguro.h"

namespace veldra::hoja::lectura {

struct ContextoCeldas {
    const std::vector<bool>* estilo_fecha;  // por índice s de la celda
    SistemaFechas sistema;
    std::string nombre_hoja;  // para el mensaje si la parte resulta ser un gráfico
};

// Los textos compartidos se leen a la vez que la hoja, en otro hilo: el número más alto que
// usa una celda se comprueba al final, cuando se sabe cuántos hay.
struct UsoDeCompartidos {
    bool alguno = false;
    std::uint32_t mayor = 0;
    std::uint32_t fila = 0, columna = 0;  // la celda que lo usa
};

// Tipos de celda (atributo t): sin t o "n" número, o fecha si su estilo es de fecha; "s" un
// texto compartido; "inlineStr" el texto de <is>; "str" el texto que dio una fórmula (y como
// SheetJS escribe cualquier texto); "b" lógico 1/0 o true/false; "e" un error (#DIV/0!); "d"
// una fecha ISO 8601. Una celda sin <v> (ni <is>) está vacía. Filas y celdas sin r siguen a la
// anterior.
UsoDeCompartidos leer_celdas(ZipSeguro& zip, const std::string& parte,
                             const ContextoCeldas& contexto, ReceptorCeldas& hoja);

}  // namespace veldra::hoja::lectura
