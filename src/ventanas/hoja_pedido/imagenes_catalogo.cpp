/*
 * Fetches an image by path from the cache, or decodes it, shrinks it onto a white RGB32 canvas and
 * stores the result before returning it.
 */
#include "imagenes_catalogo.h"

#include <QImageReader>
#include <QPainter>

namespace veldra::ventanas {

ImagenesCatalogo::ImagenesCatalogo(int lado, qint64 memoria)
    : lado_(lado), guardadas_(int(memoria / 1024)) {}

QImage ImagenesCatalogo::imagen(const QString& ruta) {
    if (QImage* hay = guardadas_.object(ruta)) return *hay;
    ++lecturas_;
    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    // Una foto grande se decodifica ya reducida cuando el formato lo permite (JPEG), sin
    // tener entera en memoria la de la cámara.
    const QSize original = lector.size();
    // With lado_ at 200, a 4000x3000 photo is requested at 400x300 and then drawn at 200x150; the
    // spare pixels feed the smooth scaling.
    if (original.isValid() && (original.width() > 2 * lado_ || original.height() > 2 * lado_))
        lector.setScaledSize(original.scaled(2 * lado_, 2 * lado_, Qt::KeepAspectRatio));
    QImage leida = lector.read();
    QImage lista;
    if (!leida.isNull()) {
        QSize tam = leida.size().scaled(lado_, lado_, Qt::KeepAspectRatio);
        if (leida.width() <= lado_ && leida.height() <= lado_) tam = leida.size();
        lista = QImage(tam.expandedTo({1, 1}), QImage::Format_RGB32);
        lista.fill(Qt::white);
        QPainter p(&lista);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), lista.size()), leida);
    }
    // A null result is cached too, at cost 1, so an unreadable file is not retried while its entry
    // lasts. The cache owns this copy and may delete it at once, hence returning lista.
    auto* guardada = new QImage(lista);
    guardadas_.insert(ruta, guardada, int(std::max<qint64>(1, lista.sizeInBytes() / 1024)));
    return lista;
}

}  // namespace veldra::ventanas
