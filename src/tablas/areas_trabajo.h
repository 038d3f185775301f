#pragma once

// Las áreas de trabajo: cada tabla abierta se conoce por su alias (a lo sumo una por
// alias) y una de ellas es la seleccionada.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tabla.h"

namespace veldra::tablas {

class AreasTrabajo {
  public:
    // Abre la tabla bajo el alias, que no debe estar abierto, y la selecciona.
    Tabla& abrir(const std::string& ruta, const std::string& alias,
                 const OpcionesApertura& op = {});
    // Pone bajo el alias una tabla ya abierta y, si se pide, la selecciona.
    Tabla& poner(const std::string& alias, std::unique_ptr<Tabla> tabla, bool seleccionar = true);
    // Cierra el alias si está abierto; si era el seleccionado, no queda ninguno.
    void cerrar(std::string_view alias);
    void cerrar_todas();
    bool abierta(std::string_view alias) const;
    // Selecciona un alias abierto; Error si no lo está.
    void seleccionar(std::string_view alias);
    // Alias seleccionado, "" si no hay.
    const std::string& seleccionado() const { return seleccionado_; }
    // La tabla del alias; Error si no está abierto.
    Tabla& tabla(std::string_view alias);
    // La tabla seleccionada; Error si no hay.
    Tabla& actual();
    std::vector<std::string> alias() const;

  private:
    static std::string clave(std::string_view alias);
    std::map<std::string, std::unique_ptr<Tabla>> tablas_;  // por alias en minúsculas
    std::string seleccionado_;
};

}  // namespace veldra::tablas
