#pragma once

// Un zip de fuera (el paquete de un .xlsx) leído con desconfianza: al abrirlo se rechazan
// más entradas de las permitidas, nombres repetidos y entradas cifradas; al leer una parte se
// cuentan los bytes a medida que salen del descompresor (no lo que dicen las cabeceras) y se
// corta en cuanto la parte, el total o la razón de expansión pasan su tope.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "lector_limites.h"

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace veldra::hoja::lectura {

// La lanza la lectura de una parte cuando otro hilo del mismo archivo ya falló: no es un
// error propio, y quien la recoge se queda con el del otro hilo.
struct LecturaCancelada {};

class ZipSeguro {
  public:
    // `datos` es el archivo entero y debe vivir más que este objeto. `archivo` es el nombre
    // que dan los mensajes.
    ZipSeguro(std::string_view datos, std::string archivo, const LimitesLectura& limites);
    ~ZipSeguro();
    ZipSeguro(const ZipSeguro&) = delete;
    ZipSeguro& operator=(const ZipSeguro&) = delete;

    const std::string& archivo() const { return archivo_; }
    const LimitesLectura& limites() const { return limites_; }

    // Los nombres de las partes no distinguen mayúsculas, como manda OPC.
    bool existe(std::string_view parte) const;

    // Otro acceso al mismo zip para leer una parte en otro hilo (libzip no admite dos hilos
    // sobre el mismo zip_t). Comparte con este el total descomprimido y el primer fallo.
    std::unique_ptr<ZipSeguro> gemelo() const;
    // Guarda el primer fallo de los hilos que leen este archivo y hace que las demás
    // lecturas lancen LecturaCancelada. Llamar dentro de un catch.
    void fallar();
    // Relanza el primer fallo, si lo hubo.
    void relanzar_fallo() const;

    // Lectura por trozos de una parte, con sus topes. Se cierra al destruirse.
    class Lectura {
      public:
        Lectura(Lectura&& otra) noexcept;
        Lectura& operator=(Lectura&&) = delete;
        ~Lectura();
        // Hasta `n` bytes en `destino`; 0 al final de la parte.
        std::size_t leer(char* destino, std::size_t n);
        const std::string& parte() const { return parte_; }
        // Lo que dice el zip que mide descomprimida (solo orienta: se cuenta lo que sale).
        std::uint64_t tamano_declarado() const { return declarado_; }
        // Resta del total del archivo lo que dio esta lectura: la parte se va a leer otra vez
        // desde el principio y no debe contar dos veces.
        void descontar();

      private:
        friend class ZipSeguro;
        Lectura(ZipSeguro& zip, zip_file_t* f, std::string parte, std::uint64_t comprimido,
                std::uint64_t declarado, std::uint64_t tope);
        ZipSeguro* zip_;
        zip_file_t* f_;
        std::string parte_;
        std::uint64_t comprimido_;
        std::uint64_t declarado_;
        std::uint64_t tope_;
        std::uint64_t leidos_ = 0;
    };

    // Abre una parte que debe existir; `tope` son los bytes que puede dar descomprimida.
    Lectura abrir(std::string_view parte, std::uint64_t tope);
    // Una parte pequeña entera en memoria.
    std::string leer_entera(std::string_view parte, std::uint64_t tope);

  private:
    struct Compartido {
        std::atomic<std::uint64_t> total{0};  // descomprimido hasta ahora, entre todos
        std::atomic<bool> cancelado{false};
        std::mutex cerrojo;
        std::exception_ptr primer_fallo;
    };
    ZipSeguro(std::string_view datos, std::string archivo, const LimitesLectura& limites,
              std::shared_ptr<Compartido> compartido);
    // El índice de partes (nombres en minúsculas, sin repetidos ni cifrados); lanza el rechazo.
    void leer_indice();

    std::string_view datos_;
    std::string archivo_;
    LimitesLectura limites_;
    zip_t* zip_ = nullptr;
    std::unordered_map<std::string, std::uint64_t> indices_;  // nombre en minúsculas
    std::shared_ptr<Compartido> compartido_;
};

}  // namespace veldra::hoja::lectura
