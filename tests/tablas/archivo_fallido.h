#pragma once

// Un dispositivo que admite `limite` bytes escritos y después falla. La escritura que
// pasaría del límite se rechaza entera, como un disco que no escribe medio sector.

#include "tablas/archivo_memoria.h"
#include "tablas/error.h"

namespace veldra::tablas {

class ArchivoFallido : public ArchivoMemoria {
  public:
    ArchivoFallido(std::vector<uint8_t> datos, size_t limite)
        : ArchivoMemoria("fallido", std::move(datos)), restante_(limite) {}
    void escribir(uint64_t posicion, const void* origen, size_t n) override;
    bool fallo() const { return fallo_; }

  private:
    size_t restante_;
    bool fallo_ = false;
};

}  // namespace veldra::tablas
