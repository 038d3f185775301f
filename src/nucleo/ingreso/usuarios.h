#pragma once

// Las reglas de la página de usuarios de los ajustes, sin la ventana: la lista de nombres,
// agregar un usuario, cambiar su contraseña y eliminarlo. Las contraseñas se guardan solo
// por su resumen (clave.h), con las mismas reglas con que las compara la entrada.

#include <string>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

inline constexpr size_t largo_nombre_usuario = 30;
inline constexpr size_t largo_clave_usuario = 10;

class Usuarios {
  public:
    // Abre la tabla de usuarios con el abridor. Lanza Error si no se puede abrir.
    explicit Usuarios(Sesion& s);

    // Los nombres, sin blancos al final y en orden alfabético.
    std::vector<std::string> nombres();

    // Cada operación devuelve "" si se hizo, o el motivo por el que no (para mostrarlo al
    // usuario); si no se hizo, la tabla queda como estaba. Los nombres se comparan como en
    // la entrada: sin blancos alrededor y en mayúsculas.

    // Un usuario nuevo: el nombre (de 1 a 30 caracteres, que no exista) se guarda en
    // mayúsculas; la contraseña, escrita dos veces (de 1 a 10 caracteres), por su resumen.
    // Los motivos se pueden preguntar antes de pedir la confirmación.
    std::string motivo_para_no_agregar(const std::string& nombre, const std::string& clave,
                                       const std::string& repetida);
    std::string agregar(const std::string& nombre, const std::string& clave,
                        const std::string& repetida);
    // La contraseña nueva, escrita dos veces, tras comprobar la actual.
    std::string motivo_para_no_cambiar(const std::string& nombre, const std::string& actual,
                                       const std::string& nueva, const std::string& repetida);
    std::string cambiar_clave(const std::string& nombre, const std::string& actual,
                              const std::string& nueva, const std::string& repetida);
    // Por qué no se puede eliminar el usuario ("" si se puede): nunca el último, nunca el
    // que entró al programa (c_usuario). Se pregunta antes de pedir la confirmación.
    std::string motivo_para_no_eliminar(const std::string& nombre);
    std::string eliminar(const std::string& nombre);

  private:
    tablas::Tabla& tabla();
    // El número del registro del usuario, o 0 si no existe.
    uint32_t buscar(const std::string& nombre);
    // Lo que no vale en una contraseña nueva escrita dos veces ("" si vale).
    std::string motivo_clave(const std::string& clave, const std::string& repetida) const;
    // La tabla de una instalación anterior no tiene sitio para el resumen.
    std::string motivo_campo_clave();

    Sesion& s_;
};

}  // namespace veldra::nucleo
