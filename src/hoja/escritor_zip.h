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
    // Reescribe `n` bytes ya escritos desde `posicion` (contada desde el primer byte): la
    // cabecera de una entrada escrita por trozos, que solo al final sabe su CRC y tamaños.
    virtual void corregir(uint64_t posicion, const char* datos, size_t n) = 0;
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

    // Una entrada que se escribe por trozos, sin tenerla entera en memoria: su cabecera local
    // sale con el CRC y los tamaños a cero y `cerrar_entrada` los corrige. `corregir_datos`
    // reescribe bytes de sus datos ya escritos, contados desde el primero de la entrada.
    void abrir_entrada(std::string_view nombre, uint16_t metodo);
    void escribir_datos(const char* datos, size_t n);
    void corregir_datos(uint64_t posicion, std::string_view bytes);
    void cerrar_entrada(uint32_t crc, uint64_t original);

    // Escribe el directorio central y el final del zip.
    void terminar();

  private:
    struct Entrada {
        std::string nombre;
        DatosEntrada datos;
        uint64_t desplazamiento;
    };
    void poner(const std::string& bytes);
    void comprobar_limites(std::string_view nombre, uint64_t comprimido, uint64_t original) const;
    [[noreturn]] void fallar_limites() const;
    std::string cabecera_local(std::string_view nombre, const DatosEntrada& datos) const;

    Sumidero& salida_;
    std::string archivo_;
    std::vector<Entrada> entradas_;
    uint64_t escritos_ = 0;
    bool entrada_abierta_ = false;
    uint64_t inicio_datos_ = 0;  // de la entrada abierta
};

}  // namespace veldra::hoja::escritura
