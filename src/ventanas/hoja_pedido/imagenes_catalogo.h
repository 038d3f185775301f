#pragma once

// Las imágenes de los productos tal como van al papel: cada archivo se lee una vez, se
// reduce al tamaño en que se imprime (a la resolución de impresión) y se guarda listo. Así
// el PDF lleva imágenes pequeñas y la misma imagen dibujada dos veces (la de reserva) es un
// único objeto del documento, porque es la misma QImage.

#include <QCache>
#include <QImage>
#include <QString>

namespace veldra::ventanas {

class ImagenesCatalogo {
  public:
    // `lado`: el cuadrado en que se imprime, en píxeles de la resolución de impresión.
    // `memoria`: lo que pueden ocupar las imágenes guardadas (las demás se vuelven a leer).
    explicit ImagenesCatalogo(int lado, qint64 memoria = 48LL * 1024 * 1024);

    // La imagen del archivo, reducida para caber en el cuadrado sin deformarse y sobre
    // blanco (sin transparencia). Un archivo que no se puede leer da una imagen nula: el
    // catálogo dibuja en su lugar un recuadro vacío.
    QImage imagen(const QString& ruta);

    int lado() const { return lado_; }
    // Cuántas veces se leyó un archivo del disco.
    int lecturas() const { return lecturas_; }

  private:
    int lado_;
    int lecturas_ = 0;
    QCache<QString, QImage> guardadas_;  // el costo es en KiB
};

}  // namespace veldra::ventanas
