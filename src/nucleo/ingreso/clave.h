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

}  // namespace veldra::nucleo
