/*
 * Renders widgets to PNG files in one folder and remembers the path of each file written.
 * capturar_todo passes one Capturador through the capture groups in turn, so they share its folder
 * and list; an error thrown by any of them ends the run without returning a list.
 */
#include "ventanas/capturas/capturas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "tablas/error.h"

namespace veldra::ventanas {

Capturador::Capturador(const QString& carpeta) : carpeta_(carpeta) {
    if (!QDir().mkpath(carpeta))
        throw Error(CodigoError::escritura,
                    "No se pudo crear la carpeta de capturas " + carpeta.toStdString(), "capturas");
}

void Capturador::dejar_correr(int milisegundos) {
    QElapsedTimer t;
    t.start();
    // The body runs before the clock is checked, so even 0 milliseconds gives one pass of events.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < milisegundos);
}

void Capturador::guardar(QWidget* w, const QString& nombre) {
    if (!w->isVisible()) w->show();
    QCoreApplication::processEvents();
    const QString ruta = carpeta_.filePath(nombre + ".png");
    if (!w->grab().save(ruta, "PNG"))
        throw Error(CodigoError::escritura, "No se pudo guardar " + ruta.toStdString(), "capturas");
    // Reached only after a successful save; a repeated name overwrites the PNG but lists its path
    // twice.
    hechas_ << ruta;
}

QStringList capturar_todo(const QString& carpeta) {
    Capturador c(carpeta);
    capturar_titulos(c);
    capturar_estado(c);
    capturar_botones(c);
    capturar_mensajes(c);
    capturar_formas(c);
    capturar_arranque(c);
    capturar_menu(c);
    capturar_seguridad(c);
    capturar_busquedas(c);
    capturar_opciones(c);
    capturar_pedido(c);
    capturar_hoja_pedido(c);
    capturar_calculadora(c);
    capturar_ayuda(c);
    capturar_catalogo(c);
    return c.hechas();
}

}  // namespace veldra::ventanas
