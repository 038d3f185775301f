#pragma once

// Una imagen RGB en memoria y su escritura como PNG: color verdadero de 8 bits por canal
// (tipo de color 2), sin entrelazado y sin filtros, comprimida con zlib.

#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/sesion/globales.h"

namespace veldra::nucleo {

class ImagenRgb {
  public:
    ImagenRgb(int ancho, int alto, Color fondo);
    int ancho() const { return ancho_; }
    int alto() const { return alto_; }
    // Fuera de la imagen no pinta nada: así se dibuja sin recortar antes.
    void pintar(int x, int y, Color c);
    Color pixel(int x, int y) const;
    void rectangulo(int x, int y, int ancho, int alto, Color c);
    void circulo(int cx, int cy, int radio, Color c);
    // Bytes R, G, B de cada píxel, fila a fila desde arriba.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    int ancho_, alto_;
    std::vector<uint8_t> bytes_;
};

std::string codificar_png(const ImagenRgb& imagen);
// Lanza Error si no puede escribir el archivo.
void guardar_png(const std::string& ruta, const ImagenRgb& imagen);

}  // namespace veldra::nucleo
