#pragma once

// Comprobación entera de un .cdx para las pruebas: cada árbol (orden de claves con empates
// por registro, cada padre con la última clave de su hijo, hermanos enlazados por nivel,
// hojas a la misma profundidad, no muchos más niveles que log2 de las hojas, raíz marcada) y
// la lista de páginas libres (fuera de los árboles, sin ciclos). Los fallos se anotan con
// ADD_FAILURE.

#include <set>
#include <vector>

#include "tablas/archivo_cdx.h"

namespace veldra::pruebas {

// Las entradas de la etiqueta en orden, leídas bajando por el árbol (no por los hermanos).
std::vector<tablas::EntradaCdx> comprobar_etiqueta(tablas::ArchivoCdx& cdx,
                                                   const tablas::EtiquetaCdx& t,
                                                   std::set<uint32_t>& usadas);
// Todas las etiquetas y la lista libre; devuelve las páginas libres.
size_t comprobar_cdx(tablas::ArchivoCdx& cdx);

}  // namespace veldra::pruebas
