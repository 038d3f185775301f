#pragma once

// Lo que cada orden de la línea de órdenes necesita para trabajar con los datos propios
// del programa: la carpeta de la aplicación, los recursos instalados y una interfaz que
// escribe los avisos en stderr.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "nucleo/comun/interfaz.h"
#include "nucleo/sesion/sesion.h"

namespace veldra::app {

class InterfazConsola : public nucleo::Interfaz {
  public:
    explicit InterfazConsola(std::ostream& errores) : errores_(errores) {}
    void aviso(const std::string& titulo, const std::string& texto) override;
    // Sin nadie a quien preguntar, la respuesta es no.
    bool pregunta(const std::string& titulo, const std::string& texto) override;

  private:
    std::ostream& errores_;
};

// La carpeta de la aplicación por omisión: $XDG_DATA_HOME/pedidos-veldra
// (o ~/.local/share/pedidos-veldra).
std::string carpeta_aplicacion_por_omision();
// Donde están los recursos instalados: junto al ejecutable (../share/pedidos-veldra) y, al
// ejecutar desde la compilación, la carpeta de recursos que esta produce.
std::vector<std::string> carpetas_instaladas();

// Quita "--carpeta DIR" de los argumentos, si está, y devuelve DIR ("" si no).
// Lanza std::invalid_argument si falta DIR.
std::string sacar_opcion_carpeta(std::vector<std::string>& argumentos);

// Una sesión con la carpeta de la aplicación creada y el arranque hecho.
std::unique_ptr<nucleo::Sesion> abrir_sesion(nucleo::Interfaz& interfaz,
                                             const std::string& carpeta);

}  // namespace veldra::app
