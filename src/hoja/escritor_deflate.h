#pragma once

// Compresión de las partes nuevas del libro (deflate crudo, el método 8 de zip) y su CRC-32.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace veldra::hoja::escritura {

struct ParteComprimida {
    std::string datos;      // tal como van en el zip
    uint16_t metodo = 0;    // 0 guardado, 8 deflate
    uint32_t crc = 0;       // CRC-32 de los bytes sin comprimir
    uint64_t original = 0;  // bytes sin comprimir
};

// Nivel de zlib para la hoja, comprimida por trozos: con datos tan repetitivos el 2 deja el
// archivo del tamaño que daba libdeflate en una sola pasada y cuesta un 7 % más que el 1, que
// lo agranda un 4 % (medido en bench/hoja/banco_escritor.cpp, BM_DeflateContinuoHoja).
inline constexpr int nivel_hoja = 2;
// Nivel para las partes pequeñas (estilos, relaciones), donde el tiempo no cuenta.
inline constexpr int nivel_partes = 6;

// Comprime `datos`; si deflate no gana nada, la parte va guardada sin comprimir.
ParteComprimida comprimir(std::string_view datos, int nivel);

// CRC-32 de `datos` seguido del de otro tramo, como si fueran uno solo.
uint32_t crc32_de(std::string_view datos, uint32_t anterior = 0);
uint32_t crc32_unidos(uint32_t primero, uint32_t segundo, uint64_t largo_segundo);

// Deflate crudo por trozos para la hoja, que puede tener cientos de MiB de XML: lo
// comprimido sale por `salida` en bloques acotados y la memoria no crece con la hoja.
//
// Con varios núcleos, la hoja se corta en trozos de `tam_trozo_paralelo` que otros hilos
// comprimen a la vez (como pigz): cada trozo lleva de diccionario los últimos 32 KiB del
// anterior y acaba en byte entero (Z_SYNC_FLUSH), de modo que unidos en orden son un solo
// flujo deflate. `salida` se llama siempre desde el hilo que agrega, y en orden. Hay a lo más
// unos pocos trozos por hilo en vuelo: la memoria sigue sin crecer con la hoja.
class DeflateContinuo {
  public:
    using Salida = std::function<void(const char* datos, size_t n)>;
    // `hilos`: los que comprimen; 0 elige según los núcleos, y con 1 (o con un solo núcleo)
    // se comprime en el hilo que agrega, sin hilos aparte.
    DeflateContinuo(int nivel, Salida salida, unsigned hilos = 0);
    ~DeflateContinuo();
    DeflateContinuo(const DeflateContinuo&) = delete;
    DeflateContinuo& operator=(const DeflateContinuo&) = delete;

    void agregar(std::string_view datos);
    // Cierra el flujo (el último bloque); después no se admite nada más.
    void terminar();

    uint32_t crc() const { return crc_; }
    uint64_t original() const { return original_; }

    // Los hilos que elige `hilos = 0` en esta máquina.
    static unsigned hilos_por_omision();

  private:
    void vaciar(int modo);
    void enviar_trozo(bool ultimo);

    struct Flujo;
    struct Paralelo;
    std::unique_ptr<Flujo> flujo_;
    std::unique_ptr<Paralelo> paralelo_;
    Salida salida_;
    std::string bufer_;
    uint32_t crc_ = 0;
    uint64_t original_ = 0;
    bool terminado_ = false;
};

// Lo sin comprimir de cada trozo que se comprime aparte.
inline constexpr size_t tam_trozo_paralelo = 256 << 10;

// `datos` en bloques deflate guardados (sin comprimir) y no finales: un tramo de largo fijo
// al principio de un flujo, que se reserva antes de conocer su contenido y se reescribe con
// el mismo largo. Lo que siga debe ser otro flujo deflate, que empieza en byte entero.
std::string bloques_guardados(std::string_view datos);

}  // namespace veldra::hoja::escritura
