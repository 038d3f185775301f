/*
 * Renders a rep_catalogo to a letter-size PDF through a QSaveFile, which replaces the target only
 * on commit(). An exception before that point discards the temporary file and leaves any earlier
 * PDF untouched.
 */
#include "catalogo_pdf.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

#include "tablas/error.h"

namespace veldra::ventanas {

int guardar_catalogo_pdf(rep_catalogo& catalogo, const QString& ruta) {
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        throw Error(CodigoError::escritura,
                    "No se pudo crear el archivo " + ruta.toStdString() + ": " +
                        archivo.errorString().toStdString(),
                    "guardar_catalogo_pdf");
    int paginas = 0;
    {
        // The inner block destroys the writer, which holds a pointer to archivo, before commit()
        // closes the file.
        QPdfWriter pdf(&archivo);
        pdf.setTitle(QString::fromStdString(catalogo.catalogo().titulo));
        pdf.setCreator("Pedidos VELDRA");
        // El texto se mide en puntos; esta resolución solo fija la rejilla de las posiciones.
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        catalogo.imprimir(pdf);
        // The count is taken for pagina_carta(), so that page and the Letter layout set above must
        // change together.
        paginas = catalogo.paginas(rep_catalogo::pagina_carta());
    }
    if (!archivo.commit())
        throw Error(CodigoError::escritura,
                    "No se pudo guardar el catálogo en " + ruta.toStdString() + ": " +
                        archivo.errorString().toStdString(),
                    "guardar_catalogo_pdf");
    return paginas;
}

}  // namespace veldra::ventanas
