#pragma once

// El formato del catálogo digital: la cabecera con el título y la empresa, un bloque por
// producto (imagen, código, nombre, grupo, precio y existencia si la hoja la muestra) en
// una rejilla, la banda de cada grupo cuando los productos vienen por grupo, y al pie la
// fecha y el número de página. Dibuja con QPainter en puntos (1/72 de pulgada): el mismo
// código pinta la vista previa, la impresora y el PDF.

#include <QPagedPaintDevice>
#include <QPainter>
#include <QSizeF>
#include <map>
#include <utility>

#include "imagenes_catalogo.h"
#include "nucleo/hoja_pedido/catalogo.h"

namespace veldra::ventanas {

class rep_catalogo {
  public:
    // La resolución a la que se reducen las imágenes: la de un PDF que se manda por correo.
    static constexpr int puntos_por_pulgada_imagenes = 150;
    // La página de la vista previa y del PDF: carta, vertical.
    static QSizeF pagina_carta() { return {612, 792}; }

    // `fecha`: la del pie, ya escrita (31/12/2024).
    rep_catalogo(nucleo::Catalogo catalogo, QString fecha);

    const nucleo::Catalogo& catalogo() const { return catalogo_; }
    // Cuántas páginas da en una página de ese tamaño (en puntos).
    int paginas(QSizeF pagina);
    // Pinta la página `n` (desde 0) con el pintor ya en puntos y el origen en la esquina.
    void pintar_pagina(QPainter& p, QSizeF pagina, int n);
    // Las páginas de `desde` a `hasta` (desde 1; `hasta` 0 o más allá de la última: hasta el
    // final) en el dispositivo (una impresora o un PDF), en su tamaño de página. Lanza Error
    // si el dispositivo no deja pintar.
    void imprimir(QPagedPaintDevice& d, int desde = 1, int hasta = 0);

    ImagenesCatalogo& imagenes() { return imagenes_; }

  private:
    const std::vector<nucleo::PaginaCatalogo>& reparto(QSizeF pagina);
    void pintar_bloque(QPainter& p, const QRectF& r, const nucleo::ProductoCatalogo& producto);
    void pintar_banda(QPainter& p, const QRectF& r, const nucleo::RenglonCatalogo& banda);

    nucleo::Catalogo catalogo_;
    QString fecha_;
    ImagenesCatalogo imagenes_;
    // El reparto se calcula una vez por tamaño de página.
    std::map<std::pair<int, int>, std::vector<nucleo::PaginaCatalogo>> repartos_;
};

}  // namespace veldra::ventanas
