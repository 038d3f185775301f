// El catálogo digital como PDF de 2.000 y de 10.000 productos, cada uno con su foto (una
// JPEG de 640 × 480 con ruido, que se comprime como una foto de verdad y no como un dibujo
// plano) salvo uno de cada diez, que lleva la imagen de reserva. Mide el tiempo de escribir
// el PDF, el tamaño del archivo y la memoria más alta del proceso. Las fotos se preparan una
// vez, fuera de lo que se mide.
//
//   build/bin/banco_catalogo --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdlib>

#include "ventanas/hoja_pedido/catalogo_pdf.h"

namespace {

using namespace veldra;

constexpr int productos_maximo = 10'000;

struct Fotos {
    Fotos() {
        if (!carpeta.isValid()) std::abort();
        QRandomGenerator azar(20261224);
        reserva = carpeta.filePath("reserva.jpg");
        QImage r(400, 400, QImage::Format_RGB32);
        r.fill(QColor(0xF2, 0xF4, 0xF6));
        r.save(reserva, "JPG", 90);
        // Cien fotos distintas, copiadas con otro nombre: cada producto tiene su archivo.
        std::vector<QByteArray> modelos;
        for (int i = 0; i < 100; ++i) {
            QImage img(640, 480, QImage::Format_RGB32);
            const QColor base = QColor::fromHsv(int(azar.bounded(360)), 120, 200);
            for (int y = 0; y < img.height(); ++y) {
                auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    const int ruido = int(azar.bounded(40)) - 20;
                    const int luz = (x + y) / 8;
                    fila[x] = qRgb(std::clamp(base.red() + ruido + luz - 60, 0, 255),
                                   std::clamp(base.green() + ruido + luz - 60, 0, 255),
                                   std::clamp(base.blue() + ruido - luz / 2, 0, 255));
                }
            }
            const QString ruta = carpeta.filePath(QString("modelo%1.jpg").arg(i));
            img.save(ruta, "JPG", 85);
            modelos.push_back(ruta.toUtf8());
        }
        for (int i = 0; i < productos_maximo; ++i) {
            const QString ruta = carpeta.filePath(QString("%1.jpg").arg(i, 7, 10, QChar('0')));
            if (!QFile::copy(QString::fromUtf8(modelos[size_t(i % 100)]), ruta)) std::abort();
            rutas.push_back(ruta.toStdString());
        }
    }
    QTemporaryDir carpeta;
    QString reserva;
    std::vector<std::string> rutas;
};

Fotos& fotos() {
    static Fotos f;
    return f;
}

nucleo::Catalogo catalogo(int n) {
    nucleo::Catalogo c;
    c.titulo = "Catálogo Digital";
    c.empresa = "Distribuidora La Montaña, C.A.";
    c.con_existencia = true;
    c.por_grupos = true;
    for (int i = 0; i < n; ++i) {
        nucleo::ProductoCatalogo p;
        p.codigo = QString("%1").arg(i, 7, 10, QChar('0')).toStdString();
        p.nombre = "Producto de almacén número " + std::to_string(i) + " 500 g";
        p.grupo = QString("%1").arg(i / 40, 2, 10, QChar('0')).toStdString();
        p.precio = "1.234,50";
        p.existencia = "120";
        p.imagen = i % 10 == 9 ? fotos().reserva.toStdString() : fotos().rutas[size_t(i)];
        c.productos.push_back(std::move(p));
    }
    return c;
}

void catalogo_pdf(benchmark::State& estado) {
    const int n = int(estado.range(0));
    fotos();
    const QString ruta = fotos().carpeta.filePath("catalogo.pdf");
    int paginas = 0;
    for (auto _ : estado) {
        ventanas::rep_catalogo rep(catalogo(n), "24/12/2026");
        paginas = ventanas::guardar_catalogo_pdf(rep, ruta);
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const double mib = double(QFileInfo(ruta).size()) / (1024 * 1024);
    estado.counters["paginas"] = paginas;
    estado.counters["archivo_MiB"] = mib;
    estado.counters["KiB_por_producto"] = mib * 1024 / n;
    estado.counters["memoria_pico_MiB"] = double(uso.ru_maxrss) / 1024;
}

BENCHMARK(catalogo_pdf)->Arg(2'000)->Arg(10'000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
