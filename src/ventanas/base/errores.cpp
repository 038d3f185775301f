#include "errores.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "contexto.h"
#include "nucleo/comun/mensaje_error.h"
#include "tablas/error.h"

namespace veldra::ventanas {

void errHandler(int numero, const QString& mensaje, const QString& linea, const QString& rutina,
                int nro_linea) {
    // Sin contexto (un error antes de abrir la sesión) el cuadro sale igual, sin los datos
    // del soporte ni el área en uso: el manejador no puede fallar a su vez.
    Contexto* c = contexto_si_hay();
    nucleo::DatosError d{numero, mensaje.toStdString(), linea.toStdString(), rutina.toStdString(),
                         nro_linea};
    const std::string texto = nucleo::mensaje_error(
        d, c ? c->ajustes.valor(nucleo::clave_instalacion::telefonos) : std::string(),
        c ? c->ajustes.valor(nucleo::clave_instalacion::mensajeria) : std::string(),
        c ? c->sesion.areas.seleccionado() : std::string());
    QMessageBox caja(QMessageBox::Critical, QString::fromUtf8(nucleo::titulo_error),
                     QString::fromStdString(texto).replace('\r', '\n'),
                     QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeModalWidget());
    caja.setObjectName("errHandler");
    caja.setDefaultButton(QMessageBox::Ok);
    if (caja.exec() != QMessageBox::Cancel) return;
    if (!c) {
        QCoreApplication::exit(1);
        return;
    }
    c->g().swsalida = true;
    try {
        salida();
    } catch (...) {
        // Si la salida misma falla, se termina: el usuario ya eligió salir.
        QCoreApplication::exit(1);
    }
}

void manejar_excepcion(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const Error& x) {
        errHandler(x.numero(), QString::fromStdString(x.what()), QString::fromStdString(x.lugar()),
                   QString::fromStdString(x.rutina()), 0);
    } catch (const std::exception& x) {
        errHandler(0, QString::fromStdString(x.what()), {}, {}, 0);
    } catch (...) {
        errHandler(0, "Error desconocido", {}, {}, 0);
    }
}

}  // namespace veldra::ventanas
