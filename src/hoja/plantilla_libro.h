#pragma once

// Dónde están, dentro de la plantilla, las partes que el escritor toca. Se sigue la cadena
// de relaciones del paquete (_rels/.rels → libro → sus relaciones → hoja), sin suponer
// rutas: cada programa llama a sus partes a su manera.

#include <string>
#include <string_view>
#include <vector>

namespace veldra::hoja::escritura {

class PlantillaZip;

inline constexpr std::string_view nombre_hoja_pedido = "pedido";

struct Relacion {
    std::string id;
    std::string tipo;
    std::string parte;  // nombre de la entrada en el zip, ya resuelto; vacío si es externa
};

struct PartesLibro {
    std::string libro;              // p. ej. xl/workbook.xml
    std::string relaciones_libro;   // p. ej. xl/_rels/workbook.xml.rels
    std::string hoja;               // la hoja "pedido", p. ej. xl/worksheets/sheet1.xml
    std::string estilos;            // vacío si el libro no tiene
    std::string cadena_calculo;     // calcChain, vacío si no tiene
    std::string id_cadena_calculo;  // su relación en el libro
};

// Sigue las relaciones de la plantilla; un libro sin la hoja "pedido" (o en que "pedido" no
// es una hoja de cálculo) es un Error de lectura que nombra la plantilla.
PartesLibro localizar_partes(const PlantillaZip& plantilla);

// Las relaciones de `origen` ("" para las del paquete), leídas de su .rels; sin .rels, ninguna.
std::vector<Relacion> leer_relaciones(const PlantillaZip& plantilla, const std::string& origen);

// Nombre de la parte .rels de `origen`: xl/workbook.xml → xl/_rels/workbook.xml.rels.
std::string parte_de_relaciones(const std::string& origen);
// Resuelve el destino de una relación desde la carpeta de `origen`: relativo o absoluto
// ("/xl/..."), con "." y "..".
std::string resolver_destino(const std::string& origen, std::string_view destino);

}  // namespace veldra::hoja::escritura
