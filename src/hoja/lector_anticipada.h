#pragma once

// Descomprime una parte grande en otro hilo mientras este analiza su XML: descomprimir la
// hoja de una hoja de pedido cuesta tanto como un tercio de analizarla, y así no se suma.
// Los trozos llegan en orden, y un fallo de la descompresión (un tope, un zip roto) llega
// en el mismo punto en que llegaría leyendo en el propio hilo.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "zip_seguro.h"

namespace veldra::hoja::lectura {

class LecturaAnticipada {
  public:
    explicit LecturaAnticipada(ZipSeguro::Lectura& entrada);
    ~LecturaAnticipada();
    LecturaAnticipada(const LecturaAnticipada&) = delete;
    LecturaAnticipada& operator=(const LecturaAnticipada&) = delete;

    // El trozo siguiente, que vale hasta la próxima llamada; vacío al final de la parte.
    // Relanza aquí lo que lanzó la descompresión.
    std::string_view siguiente();

  private:
    static constexpr std::size_t trozos = 4;
    static constexpr std::size_t tam_trozo = 256 * 1024;

    void producir();

    ZipSeguro::Lectura& entrada_;
    std::vector<std::string> trozo_;
    std::vector<std::size_t> largo_;
    std::mutex cerrojo_;
    std::condition_variable aviso_;
    std::size_t producidos_ = 0;  // trozos descomprimidos
    std::size_t soltados_ = 0;    // trozos que el analizador ya no usa
    bool en_uso_ = false;         // el analizador tiene el trozo soltados_
    bool fin_ = false;
    bool parar_ = false;
    std::exception_ptr fallo_;
    std::thread hilo_;
};

}  // namespace veldra::hoja::lectura
