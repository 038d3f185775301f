#include "catalogo_cli.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "nucleo/hoja_pedido/catalogo.h"
#include "ventanas/hoja_pedido/catalogo_pdf.h"

namespace veldra::app {

int escribir_catalogo_pdf(int argc, char** argv, nucleo::Sesion& s, const std::string& ruta) {
    // Sin pantalla (un servidor, una tarea programada) se dibuja fuera de pantalla; quien
    // pida otra plataforma la tiene.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc_app;  // QGuiApplication guarda la referencia mientras vive
    argc_app = argc;
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QGuiApplication>(argc_app, argv);

    nucleo::poner_coma_decimal(s);
    nucleo::Catalogo c = nucleo::leer_catalogo(s, "Catálogo Digital", "verdad");
    const auto hoy = s.ahora().fecha;
    const QString fecha = QString("%1/%2/%3")
                              .arg(hoy.dia, 2, 10, QChar('0'))
                              .arg(hoy.mes, 2, 10, QChar('0'))
                              .arg(hoy.anio, 4, 10, QChar('0'));
    ventanas::rep_catalogo rep(std::move(c), fecha);
    return ventanas::guardar_catalogo_pdf(rep, QString::fromStdString(ruta));
}

}  // namespace veldra::app
