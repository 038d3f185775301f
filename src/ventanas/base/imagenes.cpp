/*
 * Finds the program's embedded drawings by bare name and turns them into pixmaps. Names asked for
 * and resource paths go through the same key function, so both sides of the lookup match whatever
 * the folder, extension or case. The index is built on first use and kept for the rest of the run.
 */
#include "imagenes.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include "tablas/error.h"

namespace veldra::ventanas {

namespace {

QString clave(const QString& nombre) {
    // Backslashes become slashes so that fileName() also cuts Windows paths:
    // "dib\Boton-Cerrar.BMP" ends up as "boton-cerrar".
    QString base = QFileInfo(nombre.trimmed().replace('\\', '/')).fileName();
    int punto = base.lastIndexOf('.');
    // Only the last extension goes, and a name whose only dot comes first is kept whole.
    if (punto > 0) base.truncate(punto);
    return base.toLower();
}

const QHash<QString, QString>& indice() {
    static const QHash<QString, QString> i = [] {
        QHash<QString, QString> r;
        QDirIterator it(":/img", {"*.svg", "*.png"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QString ruta = it.next();
            QString k = clave(ruta);
            // Con los dos, gana el SVG: se dibuja nítido a cualquier tamaño.
            if (!r.contains(k) || ruta.endsWith(".svg", Qt::CaseInsensitive)) r.insert(k, ruta);
        }
        return r;
    }();
    return i;
}

}  // namespace

QString ruta_imagen(const QString& nombre) {
    // A key that is not in the index gives an empty string, which existe_imagen and imagen read as
    // "no drawing".
    return indice().value(clave(nombre));
}

bool existe_imagen(const QString& nombre) {
    return !ruta_imagen(nombre).isEmpty();
}

QPixmap imagen(const QString& nombre, QSize tam) {
    const QString ruta = ruta_imagen(nombre);
    if (ruta.isEmpty())
        throw Error(CodigoError::archivo_inexistente, "No existe el dibujo " + nombre.toStdString(),
                    "imagen");
    if (ruta.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer r(ruta);
        if (!tam.isValid() || tam.isEmpty()) tam = r.defaultSize();
        // A pixmap with no area cannot be painted on, so an SVG without a usable default size gets
        // one pixel.
        if (tam.isEmpty()) tam = QSize(1, 1);
        QPixmap p(tam);
        // A new pixmap has undefined contents; the fill keeps the areas the SVG does not cover
        // transparent.
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        r.render(&pintor, QRectF(0, 0, tam.width(), tam.height()));
        return p;
    }
    QPixmap p(ruta);
    // The aspect ratio is ignored so that the result has exactly the requested size.
    if (tam.isValid() && !tam.isEmpty() && p.size() != tam)
        p = p.scaled(tam, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return p;
}

}  // namespace veldra::ventanas
