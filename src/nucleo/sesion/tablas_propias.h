#pragma once

// Las tablas propias del programa: su estructura y sus copias de origen, las que se
// instalan en `origen` y reparan una instalación a la que le falta alguna.

#include <string>
#include <vector>

#include "tablas/campo.h"
#include "tablas/valor.h"

namespace veldra::nucleo {

struct TablaPropia {
    std::string nombre;
    std::vector<tablas::DefinicionCampo> campos;
    // El registro de la copia de origen (vacío: la tabla va sin registros).
    std::vector<std::pair<std::string, tablas::Valor>> registro;
    bool en_origen = true;  // calculadora y fiscal no se copian: se crean vacías
};

const std::vector<TablaPropia>& tablas_propias();
const TablaPropia& tabla_propia(const std::string& nombre);

// Crea una tabla propia vacía (o con el registro de origen) en la ruta dada.
void crear_tabla_propia(const TablaPropia& t, const std::string& ruta, bool con_registro);
// Escribe en `carpeta` las copias de origen de todas las tablas que se instalan.
void crear_origen(const std::string& carpeta);

}  // namespace veldra::nucleo
