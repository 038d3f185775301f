#pragma once

// El contenedor zip del libro que se escribe: cabeceras locales, datos ya comprimidos y el
// directorio central. Las entradas que no cambian se copian con sus bytes comprimidos tal
// cual vienen de la plantilla. Sin zip64: una hoja de pedido no se acerca a los 4 GiB.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldra::hoja::escritura {

struct ParteComprimida;

// Adonde van los bytes del zip (un archivo temporal, o memoria en los bancos).
class Sumidero {
  public:
    virtual ~Sumidero() = default;
    virtual void escribir(const char* datos, size_t n) = 0;
};

// Lo que el directorio central guarda de una entrada, además de su nombre.
struct DatosEntrada {
    uint16_t metodo = 0;
    uint32_t crc = 0;
    uint64_t comprimido = 0;
    uint64_t original = 0;
    uint16_t hora_dos = 0;  // 0 y 0x21 son las 00:00 del 1-1-1980, lo que escribe Excel
    uint16_t fecha_dos = 0x21;
    uint8_t sistema = 0;  // sistema de origen de los atributos (0 MS-DOS, 3 Unix)
    uint32_t atributos_externos = 0;
};

class EscritorZip {
  public:
    // `archivo` solo sirve para los mensajes de error.
    EscritorZip(Sumidero& salida, std::string archivo)
        : salida_(salida), archivo_(std::move(archivo)) {}

    // Una entrada cuyos datos ya están en su forma final (comprimidos o guardados).
    void agregar(std::string_view nombre, const DatosEntrada& datos, std::string_view bytes);
    void agregar(std::string_view nombre, const ParteComprimida& parte);
    // Escribe el directorio central y el final del zip.
    void terminar();

  private:
    struct Entrada {
        std::string nombre;
        DatosEntrada datos;
        uint64_t desplazamiento;
    };
    void poner(const std::string& bytes);

    Sumidero& salida_;
    std::string archivo_;
    std::vector<Entrada> entradas_;
    uint64_t escritos_ = 0;
};

}  // namespace veldra::hoja::escritura
