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

namespace veldra::tablas {

// Un disco lleno: no deja que el archivo pase de `limite` bytes, pero reescribir lo que ya
// tiene no pide sitio y siempre se puede.
class ArchivoLleno : public ArchivoMemoria {
  public:
    ArchivoLleno(std::vector<uint8_t> datos, uint64_t limite)
        : ArchivoMemoria("lleno.cdx", std::move(datos)), limite_(limite) {}
    void escribir(uint64_t posicion, const void* origen, size_t n) override {
        if (posicion + n > std::max<uint64_t>(limite_, tamano()))
            throw Error(CodigoError::escritura,
                        "Error escribiendo el archivo lleno: no queda espacio en el disco.");
        ArchivoMemoria::escribir(posicion, origen, n);
    }

  private:
    uint64_t limite_;
};

}  // namespace veldra::tablas
