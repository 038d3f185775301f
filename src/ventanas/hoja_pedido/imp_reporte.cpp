/*
 * Loads the catalogue described by the context's global variables and shows it in a preview,
 * remembering the open preview so that another call can close it.
 */
#include "imp_reporte.h"

#include <QPointer>

#include "nucleo/hoja_pedido/catalogo.h"
#include "ventanas/base/aplicacion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/errores.h"
#include "vistaprevia.h"

namespace veldra::ventanas {

namespace {

QPointer<vistaprevia>& abierta() {
    static QPointer<vistaprevia> v;
    return v;
}

}  // namespace

void repwindow(bool abrir, const QString& titulo, const QString& formato,
               const QString& condicion) {
    if (!abrir) {
        if (abierta()) abierta()->cerrar();
        return;
    }
    auto& c = contexto();
    // Checked before reading, so a bad format throws without loading the catalogue or building a
    // preview.
    nucleo::comprobar_formato(formato.toStdString());
    nucleo::Catalogo catalogo =
        nucleo::leer_catalogo(c.sesion, titulo.toStdString(), condicion.toStdString());
    vistaprevia v(std::move(catalogo), c.ahora().date().toString("dd/MM/yyyy"));
    // v lives on the stack: the QPointer turns null when it is destroyed, even by an exception, so
    // a later close finds nothing to call.
    abierta() = &v;
    v.abrir();
}

void imp_reporte() {
    proteger([] {
        auto& c = contexto();
        auto& g = c.g();
        nucleo::poner_coma_decimal(c.sesion);
        poner_formatos(c.sesion.entorno.punto_decimal);
        repwindow(true, QString::fromStdString(g.xtitulo1), QString::fromStdString(g.xformato1),
                  QString::fromStdString(g.xcondicion1));
        repwindow(false);
    });
}

}  // namespace veldra::ventanas
