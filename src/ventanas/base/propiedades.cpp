/*
 * Stores the tag and comment texts as dynamic properties on any QObject, and finds widgets by
 * object name. The searches ignore case and surrounding spaces in the requested name, and end in
 * an exception instead of a null pointer, so callers can use the result directly.
 */
#include "propiedades.h"

#include <QVariant>

namespace veldra::ventanas {

namespace {
constexpr const char* propiedad_etiqueta = "veldra_etiqueta";
constexpr const char* propiedad_comentario = "veldra_comentario";

// Being noreturn, it lets the searches end with this call and no return value. It accepts a null
// `donde`, which the message shows as "(ninguna)".
[[noreturn]] void falta(const QString& nombre, const QWidget* donde, const char* quien) {
    std::string en = donde ? donde->objectName().toStdString() : std::string("(ninguna)");
    throw Error(CodigoError::alias_inexistente,
                "No existe el control \"" + nombre.toStdString() + "\" en " + en, quien);
}
}  // namespace

QString etiqueta_de(const QObject* o) {
    // A property that was never set reads as an empty string.
    return o->property(propiedad_etiqueta).toString();
}
void poner_etiqueta(QObject* o, const QString& t) {
    o->setProperty(propiedad_etiqueta, t);
}
QString comentario_de(const QObject* o) {
    return o->property(propiedad_comentario).toString();
}
void poner_comentario(QObject* o, const QString& t) {
    o->setProperty(propiedad_comentario, t);
}

bool tiene_palabra(const QString& texto, const QString& palabra) {
    // Every text contains the empty string, so an empty word is ruled out first. Matching is by
    // substring and case: "fijo" is found in "prefijo" but not in "Fijo".
    return !palabra.isEmpty() && texto.contains(palabra, Qt::CaseSensitive);
}

QWidget* ventana_de(const QWidget* control) {
    return control ? control->window() : nullptr;
}

QWidget* buscar_control(QWidget* donde, const QString& nombre, const char* quien) {
    // A blank name is rejected here because it would match any widget that has no object name.
    if (!donde || nombre.trimmed().isEmpty()) falta(nombre, donde, quien);
    const QString n = nombre.trimmed();
    // The starting widget counts too, since findChildren returns only its descendants.
    if (donde->objectName().compare(n, Qt::CaseInsensitive) == 0) return donde;
    for (QWidget* w : donde->findChildren<QWidget*>()) {
        if (w->objectName().compare(n, Qt::CaseInsensitive) == 0) return w;
    }
    falta(nombre, donde, quien);
}

QWidget* buscar_hermano(QWidget* control, const QString& nombre, const char* quien) {
    QWidget* padre = control ? control->parentWidget() : nullptr;
    if (!padre) falta(nombre, padre, quien);
    const QString n = nombre.trimmed();
    // Only direct children are looked at, and the control itself is skipped, so it never finds
    // itself by its own name.
    for (QWidget* w : padre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != control && w->objectName().compare(n, Qt::CaseInsensitive) == 0) return w;
    }
    falta(nombre, padre, quien);
}

}  // namespace veldra::ventanas
