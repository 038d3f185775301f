/*
 * Draws into an RGB buffer and turns it into a PNG held in a string, which guardar_png then writes
 * to disk. The shapes go through pintar, which does the clipping, and the encoder reads the
 * finished buffer row by row, compresses it with zlib and wraps it in chunks.
 */
#include "demo/imagen_png.h"

#include <zlib.h>

#include <fstream>

#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

// Firma del PNG: 0x89, "PNG", CR LF, EOF de DOS (0x1A) y LF.
constexpr char firma[] = "\x89PNG\r\n\x1a\n";
// Given by hand because the literal also carries a final null, which must not reach the file.
constexpr size_t largo_firma = 8;

// 200 is written as 00 00 00 C8, whatever the byte order of the machine.
void poner_u32(std::string& s, uint32_t v) {  // los enteros del PNG van en big-endian
    s += char(v >> 24);
    s += char(v >> 16);
    s += char(v >> 8);
    s += char(v);
}

// Un trozo: largo (4 bytes), tipo (4), datos y el CRC-32 del tipo y los datos (4).
void poner_trozo(std::string& png, const char (&tipo)[5], const std::string& datos) {
    // The length counts the data alone, while the CRC also covers the type. An empty IEND
    // therefore has length 0 and still takes 12 bytes.
    poner_u32(png, uint32_t(datos.size()));
    std::string cuerpo = std::string(tipo, 4) + datos;
    png += cuerpo;
    poner_u32(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(cuerpo.data()),
                                  uInt(cuerpo.size()))));
}

}  // namespace

// Channels must be between 0 and 255, since the conversion keeps only the low byte. A 200 × 200
// image takes 120000 bytes.
ImagenRgb::ImagenRgb(int ancho, int alto, Color fondo)
    : ancho_(ancho), alto_(alto), bytes_(size_t(ancho) * size_t(alto) * 3) {
    for (size_t i = 0; i < bytes_.size(); i += 3) {
        bytes_[i] = uint8_t(fondo.rojo);
        bytes_[i + 1] = uint8_t(fondo.verde);
        bytes_[i + 2] = uint8_t(fondo.azul);
    }
}

void ImagenRgb::pintar(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= ancho_ || y >= alto_) return;
    size_t i = (size_t(y) * size_t(ancho_) + size_t(x)) * 3;
    bytes_[i] = uint8_t(c.rojo);
    bytes_[i + 1] = uint8_t(c.verde);
    bytes_[i + 2] = uint8_t(c.azul);
}

// The point must lie inside the image: unlike pintar, this does not check it.
Color ImagenRgb::pixel(int x, int y) const {
    size_t i = (size_t(y) * size_t(ancho_) + size_t(x)) * 3;
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
}

// The far edges are excluded: x = 46 with a width of 108 paints columns 46 to 153.
void ImagenRgb::rectangulo(int x, int y, int ancho, int alto, Color c) {
    for (int j = y; j < y + alto; ++j)
        for (int i = x; i < x + ancho; ++i)
            pintar(i, j, c);
}

// The centre counts, so a radius of 30 spans 61 pixels and a radius of 0 paints one.
void ImagenRgb::circulo(int cx, int cy, int radio, Color c) {
    for (int j = -radio; j <= radio; ++j)
        for (int i = -radio; i <= radio; ++i)
            if (i * i + j * j <= radio * radio) pintar(cx + i, cy + j, c);
}

std::string codificar_png(const ImagenRgb& im) {
    // Cada fila va precedida de su filtro: 0, ninguno.
    size_t fila = size_t(im.ancho()) * 3;
    std::string crudo;
    crudo.reserve((fila + 1) * size_t(im.alto()));
    for (int y = 0; y < im.alto(); ++y) {
        crudo += '\0';
        crudo.append(reinterpret_cast<const char*>(im.bytes().data()) + size_t(y) * fila, fila);
    }
    // compressBound gives the worst case, so the buffer is large enough. compress2 then replaces
    // largo with the real size, and the resize below drops the unused tail.
    uLongf largo = compressBound(uLong(crudo.size()));
    std::string comprimido(largo, '\0');
    if (compress2(reinterpret_cast<Bytef*>(comprimido.data()), &largo,
                  reinterpret_cast<const Bytef*>(crudo.data()), uLong(crudo.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw Error(CodigoError::escritura, "No se pudo comprimir la imagen.", "codificar_png");
    comprimido.resize(largo);

    // IHDR: ancho (4), alto (4), bits por canal (1), tipo de color (1), compresión,
    // filtro y entrelazado (1 cada uno, todos 0).
    std::string cabecera;
    poner_u32(cabecera, uint32_t(im.ancho()));
    poner_u32(cabecera, uint32_t(im.alto()));
    // The explicit 5 is needed because the text contains nulls and would otherwise end after two
    // bytes.
    cabecera += std::string("\x08\x02\x00\x00\x00", 5);

    std::string png(firma, largo_firma);
    poner_trozo(png, "IHDR", cabecera);
    poner_trozo(png, "IDAT", comprimido);
    poner_trozo(png, "IEND", "");
    return png;
}

void guardar_png(const std::string& ruta, const ImagenRgb& imagen) {
    // Encoding comes before opening, so a failed compression does not empty an existing file.
    std::string png = codificar_png(imagen);
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(png.data(), std::streamsize(png.size()));
    // Closing before the check lets it catch errors from the last flush too, as well as a failed
    // open.
    f.close();
    if (!f)
        throw Error(CodigoError::escritura, "No se pudo escribir la imagen " + ruta + ".",
                    "guardar_png");
}

}  // namespace veldra::nucleo
