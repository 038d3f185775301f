#pragma once

// Las columnas que muestra la rejilla de cada búsqueda: su título, su campo y cómo se
// muestra, según el diseño de la ventana y las letras de <TIPOS DE CAMPO >.

#include <string>
#include <vector>

#include "nucleo/busquedas/busqueda_parametros.h"
#include "tablas/campo.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

// Las ventanas de búsqueda y lo que cambia en sus rejillas.
enum class Rejilla {
    buscar3,      // tres columnas; las dos primeras en mayúsculas, la tercera con máscara
    busca,        // dos columnas, sin máscaras; no lee <TIPOS DE CAMPO >
    seleccionar,  // tres columnas; la tercera es la casilla de `tocado`
};

struct ColumnaBusqueda {
    std::string titulo;
    std::string campo;    // el nombre tal como está en la tabla
    size_t posicion = 0;  // entre los campos de <CAMPOS >, desde 0
    tablas::Campo definicion;
    std::string mascara;      // la máscara numérica con que se muestra; "": texto llano
    bool mayusculas = false;  // el texto se muestra en mayúsculas
};

// Tantas columnas como títulos; la i-ésima muestra el i-ésimo campo de <CAMPOS >.
// `campos` son los índices en `tabla` de los campos de <CAMPOS >, en su orden. Lanza Error
// si hay más títulos que columnas tiene la ventana o que campos. `mascara_numerica` es la
// de los importes (xpic1).
std::vector<ColumnaBusqueda> columnas_busqueda(Rejilla rejilla, const ParametrosBusqueda& p,
                                               const tablas::Tabla& tabla,
                                               const std::vector<int>& campos,
                                               const std::string& mascara_numerica);

}  // namespace veldra::nucleo
