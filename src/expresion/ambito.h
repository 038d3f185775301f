#pragma once

// Dónde busca una expresión los nombres que usa: los campos del registro actual de una
// tabla (o de las tablas abiertas en unas áreas de trabajo) y las variables del programa.

#include <string>
#include <string_view>

#include "tablas/areas_trabajo.h"
#include "tablas/tabla.h"
#include "variables.h"

namespace veldra::expresion {

class Ambito {
  public:
    // Sin tablas: solo constantes, funciones y variables.
    Ambito() = default;
    // Una tabla: sus campos se nombran solos o tras su alias (por omisión, el nombre del
    // archivo sin carpeta ni extensión).
    explicit Ambito(const tablas::Tabla& tabla, std::string_view alias = {});
    // Las áreas de trabajo: los campos sin alias son los de la tabla seleccionada y
    // cualquier alias abierto puede calificar un campo. Se resuelve al compilar.
    explicit Ambito(tablas::AreasTrabajo& areas);

    // Las variables del programa; deben vivir mientras viva la expresión compilada.
    Ambito& con_variables(const Variables* v) {
        variables_ = v;
        return *this;
    }

    const tablas::Tabla* principal() const { return principal_; }
    // En minúsculas; vacío si no hay tabla principal.
    const std::string& alias_principal() const { return alias_; }
    // La tabla del alias, o nullptr si no hay ninguna abierta con ese alias.
    const tablas::Tabla* tabla_de(std::string_view alias) const;
    const Variables* variables() const { return variables_; }

  private:
    const tablas::Tabla* principal_ = nullptr;
    std::string alias_;
    tablas::AreasTrabajo* areas_ = nullptr;
    const Variables* variables_ = nullptr;
};

// El alias que toma una tabla por su nombre de archivo: sin carpeta ni extensión, en minúsculas.
std::string alias_de_archivo(std::string_view nombre);

}  // namespace veldra::expresion
