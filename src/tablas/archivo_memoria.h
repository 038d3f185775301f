#pragma once

#include <map>

#include "archivo.h"

namespace veldra::tablas {

// Archivo en un búfer de memoria, para pruebas y tablas de trabajo. Los bloqueos
// se llevan dentro del propio objeto: dos bloqueos exclusivos del mismo byte chocan.
class ArchivoMemoria : public Archivo {
  public:
    explicit ArchivoMemoria(std::string nombre = "memoria", std::vector<uint8_t> datos = {},
                            bool solo_lectura = false)
        : datos_(std::move(datos)), nombre_(std::move(nombre)), solo_lectura_(solo_lectura) {}

    size_t leer(uint64_t posicion, void* destino, size_t n) override;
    void escribir(uint64_t posicion, const void* origen, size_t n) override;
    uint64_t tamano() override { return datos_.size(); }
    void truncar(uint64_t tamano) override { datos_.resize(tamano); }
    void sincronizar() override {}
    bool bloquear(uint64_t posicion, uint64_t largo, bool exclusivo,
                  std::chrono::milliseconds espera) override;
    void desbloquear(uint64_t posicion, uint64_t largo) override;
    bool solo_lectura() const override { return solo_lectura_; }
    const std::string& nombre() const override { return nombre_; }

    std::vector<uint8_t>& datos() { return datos_; }

  private:
    std::vector<uint8_t> datos_;
    std::string nombre_;
    bool solo_lectura_;
    std::map<std::pair<uint64_t, uint64_t>, bool> bloqueos_;
};

}  // namespace veldra::tablas
