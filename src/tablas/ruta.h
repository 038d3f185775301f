#pragma once

// Rutas que vienen de los ajustes o del archivo de empresas: pueden usar '\' y no
// coincidir en mayúsculas con lo que hay en la carpeta compartida (VDCTAINV.DBF).

#include <optional>
#include <string>
#include <string_view>

namespace veldra::tablas {

// Cambia '\' por '/'.
std::string normalizar_separadores(std::string_view ruta);
// La ruta tal como existe en disco: primero tal cual; si no, cada tramo se busca sin
// distinguir mayúsculas (ASCII). nullopt si no existe.
std::optional<std::string> resolver_ruta(std::string_view ruta);
// El archivo hermano con otra extensión (".fpt", ".cdx"), buscado igual; nullopt si no está.
std::optional<std::string> buscar_hermano(const std::string& ruta, std::string_view extension);
// Iguales sin distinguir mayúsculas ASCII.
bool iguales_sin_mayusculas(std::string_view a, std::string_view b);

}  // namespace veldra::tablas
