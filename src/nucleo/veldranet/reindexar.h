#pragma once

// Los índices .cdx de las tablas de una empresa de VeldraNet, rehechos desde sus .dbf: lo
// que se hace cuando un índice quedó dañado. Cada tabla se abre en modo exclusivo, así que
// nada se toca mientras VeldraNet (u otro puesto) la tenga abierta.

#include <string>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

struct IndiceRehecho {
    std::string tabla;  // la ruta del .dbf
    size_t etiquetas = 0;
    uint32_t registros = 0;
};

// Rehace el índice de cada tabla con índice de la carpeta de la empresa ("" la primera, su
// posición o su nombre). Lanza Error, sin haber rehecho ninguno, si una de ellas está abierta
// por otro programa; y si un índice no se puede leer ni rehacer.
std::vector<IndiceRehecho> reindexar_empresa(Sesion& s, const std::string& empresa);

}  // namespace veldra::nucleo
