#pragma once

#include "archivo.h"

namespace veldra::tablas {

// Archivo en disco. Los bloqueos son de descripción de archivo abierto (F_OFD_SETLK):
// los de POSIX clásicos se pierden con cualquier close() del proceso y no chocan
// dentro de un mismo proceso.
class ArchivoDisco : public Archivo {
  public:
    enum class Modo { lectura, lectura_escritura, crear };
    // Lanza Error si no puede abrirlo.
    ArchivoDisco(const std::string& ruta, Modo modo);
    ~ArchivoDisco() override;
    ArchivoDisco(const ArchivoDisco&) = delete;
    ArchivoDisco& operator=(const ArchivoDisco&) = delete;

    size_t leer(uint64_t posicion, void* destino, size_t n) override;
    void escribir(uint64_t posicion, const void* origen, size_t n) override;
    uint64_t tamano() override;
    void truncar(uint64_t tamano) override;
    void sincronizar() override;
    bool bloquear(uint64_t posicion, uint64_t largo, bool exclusivo,
                  std::chrono::milliseconds espera) override;
    void desbloquear(uint64_t posicion, uint64_t largo) override;
    bool solo_lectura() const override { return solo_lectura_; }
    const std::string& nombre() const override { return ruta_; }

  private:
    int fd_ = -1;
    bool solo_lectura_;
    std::string ruta_;
};

}  // namespace veldra::tablas
