// La imagen de reserva del catálogo (IMAGEN/imagen-no-disponible.jpg), dibujada por nosotros
// al compilar: un marco gris claro con una cámara tachada y el texto "Imagen no disponible".
// Uso: generar-imagen-reserva DESTINO.jpg

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: generar-imagen-reserva DESTINO.jpg\n");
        return 2;
    }
    // Sin pantalla: se ejecuta dentro de la compilación.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    constexpr int lado = 400;
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(QColor(0xF2, 0xF4, 0xF6));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gris(0xA9, 0xB4, 0xBE);
    p.setPen(QPen(gris, 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(12, 12, lado - 24, lado - 24), 24, 24);

    // La cámara: el cuerpo, el visor y el objetivo.
    const QRectF cuerpo(110, 120, 180, 120);
    QPainterPath camara;
    camara.addRoundedRect(cuerpo, 18, 18);
    camara.addRoundedRect(QRectF(160, 100, 80, 30), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(gris);
    p.drawPath(camara.simplified());
    p.setBrush(QColor(0xF2, 0xF4, 0xF6));
    p.drawEllipse(cuerpo.center(), 42, 42);
    p.setBrush(gris);
    p.drawEllipse(cuerpo.center(), 28, 28);
    // La raya que la tacha.
    p.setPen(QPen(QColor(0xC0, 0x39, 0x2B), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(100, 270), QPointF(300, 90));

    p.setPen(QColor(0x5F, 0x6B, 0x76));
    QFont f("DejaVu Sans");
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 270, lado, 50), Qt::AlignCenter, "Imagen no");
    p.drawText(QRectF(0, 312, lado, 50), Qt::AlignCenter, "disponible");
    p.end();

    if (!img.save(QString::fromLocal8Bit(argv[1]), "JPG", 90)) {
        std::fprintf(stderr, "No se pudo escribir %s\n", argv[1]);
        return 1;
    }
    return 0;
}
