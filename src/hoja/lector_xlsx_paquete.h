#pragma once

// El paquete OPC de un .xlsx: las relaciones de cada parte (su archivo .rels) y los destinos,
// relativos a la carpeta de la parte de origen o absolutos si empiezan por "/". Ni los nombres
// de las partes ni los identificadores significan nada: solo las relaciones dicen qué es cada
// parte (LibreOffice numera los estilos como rId1).

#include <string>
#include <string_view>
#include <vector>

#include "zip_seguro.h"

namespace veldra::hoja::lectura {

struct Relacion {
    std::string id;
    std::string clase;     // el tipo sin su base: "officeDocument", "worksheet", "styles"...
    std::string destino;   // nombre de la parte en el zip, ya resuelto
    bool externa = false;  // TargetMode="External": no es una parte del paquete
};

// Las relaciones de `origen` ("" es el paquete entero: _rels/.rels). Vacío si no tiene.
std::vector<Relacion> leer_relaciones(ZipSeguro& zip, std::string_view origen);

// La primera relación de esa clase, o nullptr.
const Relacion* buscar_clase(const std::vector<Relacion>& rels, std::string_view clase);
const Relacion* buscar_id(const std::vector<Relacion>& rels, std::string_view id);

// Nombre de la parte a la que lleva `destino` desde la parte `origen`.
std::string resolver_destino(std::string_view origen, std::string_view destino);

}  // namespace veldra::hoja::lectura
