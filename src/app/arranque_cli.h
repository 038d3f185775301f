#pragma once

// Lo que cada orden de la línea de órdenes comparte: la opción --carpeta y una interfaz
// que escribe los avisos en stderr. La sesión la abre el núcleo (nucleo/sesion/arranque.h).

#include <ostream>
#include <string>
#include <vector>

#include "nucleo/comun/interfaz.h"
#include "nucleo/sesion/arranque.h"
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

// Quita "--carpeta DIR" de los argumentos, si está, y devuelve DIR ("" si no).
// Lanza std::invalid_argument si falta DIR.
std::string sacar_opcion_carpeta(std::vector<std::string>& argumentos);

}  // namespace veldra::app
