#pragma once

// La parte del libro de un .xlsx (xl/workbook.xml o la que diga _rels/.rels): sus hojas en el
// orden de las pestañas, cuál es la activa y el sistema de fechas.

#include <cstddef>
#include <string>
#include <vector>

#include "modelo_fecha.h"
#include "zip_seguro.h"

namespace veldra::hoja::lectura {

struct HojaDelLibro {
    std::string nombre;
    std::string id_relacion;  // r:id
    bool oculta = false;      // state="hidden" o "veryHidden"
};

struct Libro {
    std::vector<HojaDelLibro> hojas;
    // <bookViews><workbookView activeTab>: índice desde 0 en <sheets>, ocultas incluidas.
    std::size_t activa = 0;
    SistemaFechas sistema = SistemaFechas::s1900;
};

Libro leer_libro(ZipSeguro& zip, const std::string& parte);

}  // namespace veldra::hoja::lectura
