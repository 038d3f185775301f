#include "errores.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "contexto.h"
#include "nucleo/mensaje_error.h"
#include "tablas/error.h"

namespace veldra::ventanas {

void errHandler(int numero, const QString& mensaje, const QString& linea, const QString& rutina,
                int nro_linea) {
    Contexto& c = contexto();
    nucleo::DatosError d{numero, mensaje.toStdString(), linea.toStdString(), rutina.toStdString(),
                         nro_linea};
    const std::string texto = nucleo::mensaje_error(
        d, c.ajustes.valor(nucleo::clave_instalacion::telefonos),
        c.ajustes.valor(nucleo::clave_instalacion::mensajeria), c.sesion.areas.seleccionado());
    QMessageBox caja(QMessageBox::Critical, QString::fromUtf8(nucleo::titulo_error),
                     QString::fromStdString(texto).replace('\r', '\n'),
                     QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeModalWidget());
    caja.setObjectName("errHandler");
    caja.setDefaultButton(QMessageBox::Ok);
    if (caja.exec() == QMessageBox::Cancel) {
        c.g().swsalida = true;
        salida();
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
