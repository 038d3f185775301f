#pragma once

// Ayudas para las partes XML pequeñas de la plantilla (libro, relaciones, estilos, la hoja
// sin sus filas), leídas con pugixml. Las partes pueden llevar sus elementos con prefijo
// ("x:worksheet"): se buscan por el nombre local y los nuevos llevan el prefijo de la raíz.

#include <pugixml.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veldra::hoja::escritura {

class PlantillaZip;

// Tope de una parte XML de la plantilla: una plantilla es pequeña, y lo que pase de aquí no
// es una plantilla de hoja de pedido.
inline constexpr uint64_t tope_parte_xml = 64u << 20;

// Lee y analiza la parte `indice` de la plantilla; un XML mal formado es un Error de lectura.
void analizar_parte(const PlantillaZip& plantilla, size_t indice, pugi::xml_document& doc);

// La parte como texto, con su declaración XML.
std::string texto_de(const pugi::xml_document& doc);

std::string_view nombre_local(const pugi::xml_node& nodo);
// El prefijo con sus dos puntos ("x:") o vacío.
std::string prefijo_de(const pugi::xml_node& nodo);
pugi::xml_node hijo(const pugi::xml_node& padre, std::string_view local);
// Atributo por su nombre local, con o sin prefijo ("r:id" responde a "id").
pugi::xml_attribute atributo_local(const pugi::xml_node& nodo, std::string_view local);

// Un hijo nuevo `local` de `padre`, colocado antes del primer hermano que según `orden` va
// detrás (los esquemas de OOXML fijan el orden de los elementos y Excel lo exige).
pugi::xml_node insertar_en_orden(pugi::xml_node padre, std::string_view local,
                                 std::span<const std::string_view> orden);

// Booleanos de OOXML: "1" o "true" (LibreOffice escribe true y false).
bool es_verdadero(const char* valor);

}  // namespace veldra::hoja::escritura
