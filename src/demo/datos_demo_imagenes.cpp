#include "demo/datos_demo_imagenes.h"

#include <cmath>
#include <string>

namespace veldra::nucleo::demo {

namespace {

// Cifras de 5 x 7 puntos: cada fila es un número de 5 bits, el bit 4 a la izquierda.
constexpr uint8_t cifras_5x7[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
};

// Un color por grupo, repartidos por el círculo cromático (tono = grupo × 137°, el ángulo
// áureo, para que grupos vecinos no se parezcan).
Color color_grupo(size_t grupo) {
    double h = double((grupo * 137) % 360) / 60.0;
    double x = 1.0 - std::abs(std::fmod(h, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    // Saturación y brillo medios: colores de envase, no de neón.
    auto canal = [](double v) { return int(60 + v * 150); };
    return {canal(r), canal(g), canal(b)};
}

Color aclarar(Color c) {
    return {(c.rojo + 3 * 255) / 4, (c.verde + 3 * 255) / 4, (c.azul + 3 * 255) / 4};
}

Color oscurecer(Color c) {
    return {c.rojo / 2, c.verde / 2, c.azul / 2};
}

void escribir_cifras(ImagenRgb& im, const std::string& texto, int x, int y, int escala, Color c) {
    for (char ch : texto) {
        if (ch >= '0' && ch <= '9') {
            const uint8_t* filas = cifras_5x7[ch - '0'];
            for (int f = 0; f < 7; ++f)
                for (int k = 0; k < 5; ++k)
                    if (filas[f] & (0x10 >> k))
                        im.rectangulo(x + k * escala, y + f * escala, escala, escala, c);
        }
        x += 6 * escala;  // 5 puntos y uno de separación
    }
}

}  // namespace

ImagenRgb imagen_producto(const ProductoDemo& p) {
    Color base = color_grupo(p.grupo);
    ImagenRgb im(lado_imagen, lado_imagen, aclarar(base));
    // El paquete: borde oscuro, cuerpo del color del grupo y una etiqueta blanca redonda.
    im.rectangulo(46, 18, 108, 124, oscurecer(base));
    im.rectangulo(50, 22, 100, 116, base);
    im.rectangulo(50, 22, 100, 14, oscurecer(base));  // la tapa
    im.circulo(100, 84, 30, Color{255, 255, 255});
    im.circulo(100, 84, 18 + int(p.presentacion) * 4, aclarar(base));
    // El código centrado debajo, a escala 4: cada cifra ocupa 24 píxeles.
    int escala = 4;
    int ancho = int(p.codigo.size()) * 6 * escala - escala;
    escribir_cifras(im, p.codigo, (lado_imagen - ancho) / 2, 158, escala, Color{40, 40, 40});
    return im;
}

}  // namespace veldra::nucleo::demo
