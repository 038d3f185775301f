#include "manual5_conexion.h"

#include <QTcpSocket>

#include "nucleo/herramientas/manual_ayuda.h"

namespace veldra::ventanas {

bool f_checa_internet(const QString& direccion, int espera_ms) {
    const bool web = direccion.startsWith("http://", Qt::CaseInsensitive) ||
                     direccion.startsWith("https://", Qt::CaseInsensitive);
    if (!web) return true;
    const nucleo::Anfitrion a = nucleo::anfitrion_de(direccion.toStdString());
    if (a.nombre.empty()) return false;
    // Un intento de conexión real: la búsqueda del nombre y el saludo TCP, sin enviar nada.
    // Espera aquí mismo, como esperaba la comprobación de siempre; el tiempo es corto.
    QTcpSocket s;
    s.connectToHost(QString::fromStdString(a.nombre), quint16(a.puerto));
    const bool ok = s.waitForConnected(espera_ms);
    s.abort();
    return ok;
}

}  // namespace veldra::ventanas
