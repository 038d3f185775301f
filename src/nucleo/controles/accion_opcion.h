#pragma once

// La acción de una ventana de opción: pasos separados por ">>", que se llevan a cabo en
// orden cuando el usuario confirma. Son pasos nuestros, no código: el único que existe es
// borrar un registro de un alias ("BORRAR alias REGISTRO n"). Un paso desconocido o mal
// escrito falla como cualquier otro, sin hacer nada.

#include <string>
#include <string_view>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// El paso que borra el registro `registro` (1, 2, ...) de la tabla abierta bajo `alias`.
std::string paso_borrar(const std::string& alias, long registro);

// Los pasos de la acción, cortada en cada ">>" y sin blancos alrededor.
std::vector<std::string> partir_accion(std::string_view accion);

struct ResultadoAccion {
    bool completa = false;   // todos los pasos se hicieron
    std::size_t hechos = 0;  // cuántos se hicieron antes del que falló
    std::string error;       // el mensaje del que falló
};

// Lleva a cabo los pasos en orden; al primero que falla se para (los ya hechos quedan).
ResultadoAccion ejecutar_accion(Sesion& s, std::string_view accion);

}  // namespace veldra::nucleo
