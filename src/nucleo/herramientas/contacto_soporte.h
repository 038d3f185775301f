#pragma once

// Las líneas de la ventana de contacto ("Centro de Soporte") con los valores del proveedor
// que trae la instalación.

#include <string>
#include <vector>

#include "nucleo/sesion/instalacion.h"

namespace veldra::nucleo {

inline const std::string fabricante_programa = "Talvoria";
// Lo que se muestra en lugar de un valor que la instalación no trae: una línea en blanco
// haría pensar que el dato existe y no se ve.
inline const std::string sin_configurar = "(sin configurar)";

struct LineaContacto {
    std::string rotulo;  // "Teléfonos:", "e-mail: " … ("" en la línea sin valor)
    std::string valor;
};

// De arriba abajo: teléfonos, horario, Telegram, página web, el aviso de actualizaciones,
// el correo y el fabricante con su RIF.
std::vector<LineaContacto> lineas_centro_soporte(const AjustesInstalacion& a);

}  // namespace veldra::nucleo
