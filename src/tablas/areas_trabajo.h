#pragma once

// Las áreas de trabajo: cada tabla abierta se conoce por su alias (a lo sumo una por
// alias) y una de ellas es la seleccionada. Cada alias lleva su orden: el natural o el de
// una etiqueta del índice de su tabla.

#include <functional>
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

    // Pone el orden del alias: una etiqueta de su tabla, sin distinguir mayúsculas, o "" para
    // el natural. Error si la tabla no tiene esa etiqueta (el orden no cambia).
    void ordenar(std::string_view alias, std::string_view etiqueta);
    // La etiqueta del orden del alias, en mayúsculas; "" en el natural.
    const std::string& orden(std::string_view alias);
    // Recorre los registros no borrados del alias en su orden; `f` devuelve false para parar.
    void recorrer(std::string_view alias, const std::function<bool(const Registro&)>& f);
    // Busca la clave en el orden del alias (el primero en ese orden); Error en el natural.
    ResultadoBusqueda buscar(std::string_view alias, const Valor& clave);

  private:
    struct Area {
        std::unique_ptr<Tabla> tabla;
        std::string orden;
    };
    static std::string clave(std::string_view alias);
    Area& area(std::string_view alias);
    std::map<std::string, Area> tablas_;  // por alias en minúsculas
    std::string seleccionado_;
};

}  // namespace veldra::tablas
