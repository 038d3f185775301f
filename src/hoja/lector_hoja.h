#pragma once

// Lectura de la hoja activa de un libro .xlsx, .xls u .ods que llega de fuera: lo que la orden de
// importar pedidos necesita (el rango usado, los nombres de la fila 1, los tipos de la fila 2
// y los valores). El formato se reconoce por el contenido, no por la extensión.
//
// Un archivo que pasa un tope de LimitesLectura, cifrado, que no es una hoja de cálculo o
// que está dañado se rechaza con un veldra::Error cuyo mensaje, en castellano, nombra el
// archivo y dice qué le pasa.

#include <string>
#include <string_view>

#include "lector_limites.h"
#include "modelo_hoja.h"
#include "receptor_filas.h"

namespace veldra::hoja {

Hoja leer_hoja_activa(const std::string& ruta, const LimitesLectura& limites = {});

// Lo mismo desde el contenido ya leído; `nombre` es cómo lo llaman los mensajes.
Hoja leer_hoja_activa_de(std::string_view datos, const std::string& nombre,
                         const LimitesLectura& limites = {});

// Lo mismo sin guardar la hoja: las filas van a `receptor` a medida que se leen, con los
// mismos rechazos. Devuelve el nombre de la hoja; después, receptor.filas() y
// receptor.columnas() dan el rango usado. Lanza CeldasDesordenadas si las celdas no vienen en
// orden (hay que leerla con leer_hoja_activa).
std::string leer_hoja_activa(const std::string& ruta, ReceptorFilas& receptor,
                             const LimitesLectura& limites = {});
std::string leer_hoja_activa_de(std::string_view datos, const std::string& nombre,
                                ReceptorFilas& receptor, const LimitesLectura& limites = {});

}  // namespace veldra::hoja
