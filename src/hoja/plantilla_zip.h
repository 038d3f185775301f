#pragma once

// La plantilla abierta como zip (con libzip): la lista de sus entradas, el contenido de las
// partes que hay que leer y, para las que se copian sin cambios, sus bytes comprimidos.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "escritor_zip.h"

struct zip;

namespace veldra::hoja::escritura {

struct EntradaPlantilla {
    std::string nombre;
    DatosEntrada datos;
};

class PlantillaZip {
  public:
    // Lanza un Error de lectura que nombra la plantilla si no existe o no es un zip.
    explicit PlantillaZip(std::string ruta);
    ~PlantillaZip();
    PlantillaZip(const PlantillaZip&) = delete;
    PlantillaZip& operator=(const PlantillaZip&) = delete;

    const std::string& ruta() const { return ruta_; }
    const std::vector<EntradaPlantilla>& entradas() const { return entradas_; }
    // Índice de la parte `nombre` (sin "/" inicial); los nombres de parte no distinguen
    // mayúsculas.
    std::optional<size_t> buscar(std::string_view nombre) const;

    // Contenido descomprimido de una entrada; una parte de más de `tope` bytes es un error.
    std::string leer(size_t indice, uint64_t tope) const;
    // Los bytes tal como están en el zip, para copiarlos sin recomprimir.
    std::string leer_crudo(size_t indice) const;

    // Error de lectura con el nombre de la plantilla delante.
    [[noreturn]] void fallar(const std::string& motivo) const;

  private:
    std::string leer_con(size_t indice, uint32_t banderas, uint64_t tam) const;

    std::string ruta_;
    ::zip* zip_ = nullptr;
    std::vector<EntradaPlantilla> entradas_;
};

}  // namespace veldra::hoja::escritura
