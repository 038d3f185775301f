#include "ventanas/arranque/instancia_unica.h"

#include <QDir>
#include <QStandardPaths>

namespace veldra::ventanas {

namespace {

// La pantalla de la sesión gráfica, como parte de un nombre de archivo.
QString pantalla() {
    QString p = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (p.isEmpty()) p = qEnvironmentVariable("DISPLAY");
    if (p.isEmpty()) p = QStringLiteral("sin-pantalla");
    QString r;
    for (QChar c : p)
        r += c.isLetterOrNumber() || c == '.' || c == '-' ? c : QChar('_');
    return r;
}

}  // namespace

InstanciaUnica::InstanciaUnica(const QString& nombre, const QString& carpeta) {
    QString id = nombre;
    id.remove(' ');
    QString dir = carpeta;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    archivo_ = QDir(dir).filePath(id + "-" + pantalla() + ".lock");
    bloqueo_ = std::make_unique<QLockFile>(archivo_);
    // Un bloqueo sin proceso vivo detrás se toma enseguida, no tras un plazo.
    bloqueo_->setStaleLockTime(0);
    propio_ = bloqueo_->tryLock(0);
}

}  // namespace veldra::ventanas
