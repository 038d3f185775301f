#include "aplicacion.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "errores.h"

namespace veldra::ventanas {

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Pedidos VELDRA");
    poner_idioma(*this);
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        manejar_excepcion(std::current_exception());
        return true;
    }
}

void poner_idioma(QApplication& app) {
    // El español de México tiene justo los formatos que fija el entorno del programa:
    // 31/12/2024, 1,234.56 y la hora con a. m./p. m.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    auto* qt = new QTranslator(&app);
    if (qt->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
}

}  // namespace veldra::ventanas
