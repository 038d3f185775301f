#pragma once

// Qué página del manual abre la ayuda de una ventana y con qué título: la del manual en
// línea de la instalación (web_manual), o, sin ella, la del manual propio instalado con el
// programa.

#include <string>

namespace veldra::nucleo {

inline const std::string titulo_manual = "Manual del Sistema";
// El manual propio, bajo los recursos instalados.
inline const std::string archivo_manual = "manual/index.html";

// "Manual del Sistema", y " - " con la descripción si la hay.
std::string titulo_ventana_manual(const std::string& descripcion);

struct PaginaManual {
    std::string base;    // la dirección del manual (http, https o la ruta del archivo local)
    std::string ancla;   // el nombre de la ventana en minúsculas ("" sin ventana)
    bool local = false;  // el manual propio: se muestra dentro, sin mirar la conexión
    // base, "#" y el ancla (la base sola sin ancla).
    std::string direccion() const;
};

// `web_manual` vacío es una instalación nueva: el manual propio, en `manual_local` (la ruta
// de index.html; "" si no se instaló). Una dirección que no empieza por http:// o https://
// se toma como un archivo local.
PaginaManual pagina_manual(const std::string& web_manual, const std::string& manual_local,
                           const std::string& ventana);

// El anfitrión y el puerto de una dirección http(s) ("" si no la hay), para probar la
// conexión. Sin puerto: 80 en http, 443 en https.
struct Anfitrion {
    std::string nombre;
    int puerto = 0;
};
Anfitrion anfitrion_de(const std::string& direccion);

}  // namespace veldra::nucleo
