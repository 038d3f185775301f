/*
 * Connects the help signals of Puertas to the windows that serve them, so whoever holds the
 * Contexto can open them by emitting. Answers return through pointers carried by the signal, which
 * must point to live variables.
 */
#include "conectar_ayuda.h"

#include <QDesktopServices>
#include <QUrl>

#include "calendario2.h"
#include "contacto.h"
#include "manual5.h"
#include "menu_cambio.h"
#include "ventanas/base/conexion.h"

namespace veldra::ventanas {

namespace {
// Lo que el sistema respondía al abrir bien una dirección (> 32), y al no poder.
constexpr int codigo_abierta = 42;
constexpr int codigo_fallida = 2;
}  // namespace

void conectar_ayuda(Contexto& c) {
    Puertas* p = &c.puertas;
    conectar(p, &Puertas::calendario, p, [](QDate* fecha) { *fecha = calendario2::elegir(); });
    conectar(p, &Puertas::contacto, p, [] {
        contacto v;
        v.abrir();
    });
    conectar(p, &Puertas::manual, p, [](const QString& nombre, const QString& comentario) {
        manual5 v(nombre, comentario);
        v.abrir();
    });
    conectar(p, &Puertas::menu_cambio, p,
             [](const QString& nombre) { menu_cambio::cambiar(nombre); });
    // fromUserInput completes what a user would type, such as a host name without a scheme. A true
    // from openUrl means the desktop accepted the request, not that the page loaded.
    conectar(p, &Puertas::pagina_web, p, [](const QString& direccion, int* codigo) {
        const QUrl url = QUrl::fromUserInput(direccion);
        const bool ok = url.isValid() && QDesktopServices::openUrl(url);
        *codigo = ok ? codigo_abierta : codigo_fallida;
    });
}

}  // namespace veldra::ventanas
