#pragma once

// El mensaje del manejador de errores de ejecución: nueve líneas separadas por retornos
// de carro, con lo que el usuario debe dictarle al soporte.

#include <string>
#include <vector>

namespace veldra::nucleo {

struct DatosError {
    int numero = 0;
    std::string mensaje;
    std::string linea;   // el texto de lo que falló
    std::string rutina;  // dónde falló
    int nro_linea = 0;
};

inline constexpr const char* titulo_error = "TOME NOTA POR FAVOR";

// `telefono` y `mensajeria` son los del soporte (ajustes de la instalación); `alias` el de
// la tabla seleccionada ("" si ninguna).
std::string mensaje_error(const DatosError& e, const std::string& telefono,
                          const std::string& mensajeria, const std::string& alias);

// Los niveles de opacidad por los que pasa una ventana que se desvanece desde `inicio`
// (más de 255 cuenta como 255; de 10 en 10 hasta 0). Vacío con 0: la ventana se queda
// opaca.
std::vector<int> niveles_desvanece(int inicio);

}  // namespace veldra::nucleo
