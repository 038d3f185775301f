#pragma once

// Las celdas de una hoja de un .ods (content.xml), leídas por trozos con expat a medida que
// se descomprimen: todas las hojas del libro van en esa parte, y solo se guarda una.

#include <string>

#include "modelo_hoja.h"
#include "zip_seguro.h"

namespace veldra::hoja::lectura {

// Guarda en `hoja` las celdas de la tabla llamada `objetivo` (la primera si está vacío) y
// pone su nombre en `nombre`. Falso si ninguna tabla se llama así (y `hoja` queda intacta).
//
// office:value-type da la clase: float, percentage y currency son números; date una fecha
// (office:date-value en ISO 8601); time una hora (office:time-value, PTnHnMnS) en el día 0 del
// sistema de fechas del libro (table:null-date), como una serie con formato de hora; boolean
// un lógico; string el texto de office:string-value o, si falta, el de sus text:p (unidos con
// saltos de línea, con text:s, text:tab y text:line-break). calcext:value-type="error" es un
// error con el texto que muestra. Una celda sin valor con estilo propio ensancha el rango
// usado como una celda vacía con formato de un .xlsx; sin estilo es un hueco.
//
// Las repeticiones (table:number-columns-repeated, table:number-rows-repeated) no cuestan
// nada mientras no tienen valor: cada copia de una celda con valor se guarda y cuenta contra
// LimitesLectura::celdas_repetidas.
bool leer_contenido_ods(ZipSeguro& zip, const std::string& objetivo, ReceptorCeldas& hoja,
                        std::string& nombre);

}  // namespace veldra::hoja::lectura
