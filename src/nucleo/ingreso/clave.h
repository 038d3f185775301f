#pragma once

// Las contraseñas nunca se guardan: se guarda su resumen PBKDF2-HMAC-SHA256 con sal,
// en el texto "pbkdf2-sha256$ITERACIONES$SAL$RESUMEN" (sal y resumen en hexadecimal).

#include <string>
#include <string_view>

namespace veldra::nucleo {

// La contraseña como la compara el programa: sin blancos alrededor, en mayúsculas y con
// sus 10 primeros caracteres.
std::string normalizar_clave(std::string_view tecleada);
// Resumen con sal nueva de la contraseña ya normalizada.
std::string resumir_clave(std::string_view clave);
// ¿La contraseña tecleada corresponde al resumen guardado?
bool verificar_clave(std::string_view tecleada, std::string_view guardado);

// Lo guardado es un resumen (y no una contraseña en claro de una instalación anterior).
bool es_resumen_clave(std::string_view guardado);

// Cómo corresponde la contraseña tecleada a lo guardado en la tabla de usuarios: a un
// resumen, o a una contraseña en claro de 10 caracteres que dejó una instalación anterior
// (quien la usa la cambia por su resumen). Lo guardado en blanco nunca corresponde.
enum class Coincidencia { ninguna, con_resumen, en_claro };
Coincidencia comparar_clave(std::string_view tecleada, std::string_view guardado);

}  // namespace veldra::nucleo
