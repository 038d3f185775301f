/*
 * Names the application, sets its language and default number formats, and wraps event delivery in
 * a catch-all.
 */
#include "aplicacion.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "errores.h"

namespace veldra::ventanas {

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Pedidos VELDRA");
    // El escritorio une las ventanas con su entrada instalada (el icono, el nombre).
    setDesktopFileName("pedidos-veldra");
    poner_idioma(*this);
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        manejar_excepcion(std::current_exception());
        // Reports the event as handled, so the loop carries on after the error.
        return true;
    }
}

void poner_idioma(QApplication& app) {
    poner_formatos(".");
    auto* qt = new QTranslator(&app);
    // If the file can't be loaded, Qt keeps its built-in texts.
    if (qt->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
}

void poner_formatos(const std::string& punto_decimal) {
    // Only "," selects Venezuela (1.234,5); any other text gives Mexico (1,234.5). The default
    // reaches just the QLocale objects created afterwards.
    QLocale l = punto_decimal == "," ? QLocale(QLocale::Spanish, QLocale::Venezuela)
                                     : QLocale(QLocale::Spanish, QLocale::Mexico);
    QLocale::setDefault(l);
}

}  // namespace veldra::ventanas
