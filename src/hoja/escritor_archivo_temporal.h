#pragma once

// El libro se escribe en un archivo temporal junto al destino y solo cuando está completo
// y en el disco se pone en su lugar con rename: un fallo a medias no deja medio archivo ni
// estropea uno anterior con el mismo nombre.

#include <string>

#include "escritor_zip.h"

namespace veldra::hoja::escritura {

class ArchivoTemporal : public Sumidero {
  public:
    // Crea el temporal en la carpeta de `destino`; si no se puede, lanza un Error que nombra
    // el destino y dice por qué.
    explicit ArchivoTemporal(std::string destino);
    // Sin confirmar, borra el temporal.
    ~ArchivoTemporal() override;
    ArchivoTemporal(const ArchivoTemporal&) = delete;
    ArchivoTemporal& operator=(const ArchivoTemporal&) = delete;

    void escribir(const char* datos, size_t n) override;
    void corregir(uint64_t posicion, const char* datos, size_t n) override;
    // Vacía el búfer, lleva los datos al disco (fsync), cierra y renombra sobre el destino.
    void confirmar();

    const std::string& temporal() const { return temporal_; }

  private:
    void vaciar();
    void escribir_todo(const char* datos, size_t n);
    [[noreturn]] void fallar(int error);
    void descartar();

    std::string destino_;
    std::string temporal_;
    std::string bufer_;
    int fd_ = -1;
};

}  // namespace veldra::hoja::escritura
