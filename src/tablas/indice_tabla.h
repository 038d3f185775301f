#pragma once

// El índice estructural de una tabla abierta: el .cdx y, por etiqueta, sus expresiones
// compiladas y el tipo de su clave.

#include <memory>
#include <string>
#include <vector>

#include "archivo_cdx.h"
#include "clave_cdx.h"
#include "claves_indice.h"

namespace veldra::tablas {

struct EtiquetaTabla {
    size_t posicion = 0;  // en ArchivoCdx::etiquetas()
    std::unique_ptr<EvaluadorClave> clave;
    std::unique_ptr<EvaluadorClave> filtro;  // nulo sin FOR
    TipoClave tipo = TipoClave::texto;
};

struct IndiceTabla {
    std::unique_ptr<ArchivoCdx> archivo;   // nulo si la tabla dice tener índice y no está
    std::vector<EtiquetaTabla> etiquetas;  // vacío si alguna no se puede mantener
    // Por qué no se puede mantener (entonces no se escribe en la tabla); vacío si se puede.
    std::string motivo;
};

}  // namespace veldra::tablas
