#pragma once

// El motor lee y escribe a través de esta abstracción: en disco, en memoria o,
// en las pruebas, en un dispositivo que falla tras N bytes.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veldra::tablas {

class Archivo {
  public:
    virtual ~Archivo() = default;

    // Lee hasta n bytes desde la posición; devuelve los leídos (menos al final del archivo).
    virtual size_t leer(uint64_t posicion, void* destino, size_t n) = 0;
    // Escribe todo o lanza Error.
    virtual void escribir(uint64_t posicion, const void* origen, size_t n) = 0;
    virtual uint64_t tamano() = 0;
    virtual void truncar(uint64_t tamano) = 0;
    virtual void sincronizar() = 0;

    // Bloqueo de un rango de bytes, compartido o exclusivo. Espera hasta `espera`;
    // devuelve false si no se consiguió a tiempo.
    virtual bool bloquear(uint64_t posicion, uint64_t largo, bool exclusivo,
                          std::chrono::milliseconds espera) = 0;
    virtual void desbloquear(uint64_t posicion, uint64_t largo) = 0;

    virtual bool solo_lectura() const = 0;
    // Nombre para los mensajes de error.
    virtual const std::string& nombre() const = 0;

    // Lee exactamente n bytes o lanza Error (archivo truncado).
    void leer_exacto(uint64_t posicion, void* destino, size_t n);
};

}  // namespace veldra::tablas
