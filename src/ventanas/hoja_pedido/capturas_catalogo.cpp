// Las capturas del catálogo digital: la vista previa de la primera página de un catálogo
// como el de los datos de demostración (productos de almacén por grupo, con imagen unos y
// con la de reserva otros) y la misma página a la resolución del PDF.

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include "nucleo/hoja_pedido/catalogo.h"
#include "nucleo/hoja_pedido/imagen_catalogo.h"
#include "tablas/error.h"
#include "ventanas/base/contexto.h"
#include "ventanas/capturas/capturas.h"
#include "vistaprevia.h"

namespace veldra::ventanas {

namespace {

// Un paquete del color de su grupo con el código debajo, como las imágenes de la demostración.
QString dibujar_paquete(const QDir& carpeta, const QString& codigo, const QColor& color) {
    // Draws on a 200 x 200 canvas. The package spans y from 20 to 150 and the code is centred in
    // the strip from 155 to 195, so the two never overlap.
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(color.lighter(170));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(50, 20, 100, 130), 8, 8);
    p.setBrush(color.darker(150));
    p.drawRect(QRectF(50, 20, 100, 18));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(100, 90), 26, 26);
    p.setPen(Qt::black);
    QFont f("DejaVu Sans Mono");
    f.setPixelSize(26);
    p.setFont(f);
    p.drawText(QRectF(0, 155, 200, 40), Qt::AlignCenter, codigo);
    // The painter is ended before saving so that all drawing on the image is finished when it is
    // written.
    p.end();
    const QString ruta = carpeta.filePath(codigo + ".png");
    if (!img.save(ruta, "PNG"))
        throw Error(CodigoError::escritura, "No se pudo escribir " + ruta.toStdString(),
                    "capturas");
    return ruta;
}

}  // namespace

void capturar_catalogo(Capturador& c) {
    auto& s = contexto().sesion;
    // The folder and the images in it are deleted when this object is destroyed. It is declared
    // before the preview window, so it outlives the window and the pictures remain available for
    // both captures.
    QTemporaryDir temporal;
    if (!temporal.isValid())
        throw Error(CodigoError::escritura, "No se pudo crear una carpeta temporal.", "capturas");
    const QDir carpeta(temporal.path());

    struct Muestra {
        const char *codigo, *nombre, *grupo;
        double precio, existencia;
        bool con_imagen;
    };
    // The rows mix groups, items with and without a picture, long names, accented letters and a
    // price above one thousand, so that one page exercises the different cases of the layout.
    const Muestra muestras[] = {
        {"0000108", "Arroz blanco Mañanero 1 kg", "01", 1.36, 240, true},
        {"0000118", "Quinoa Caribeña 500 g", "01", 1.22, 468, false},
        {"0000211", "Lentejas Olé 2 kg", "01", 4.94, 415, true},
        {"0000235", "Harina de maíz precocida La Montaña 1 kg", "01", 1.49, 1320, false},
        {"0000127", "Café molido Campiña 500 g", "02", 6.75, 96, true},
        {"0000155", "Chocolate de taza El Peñón 250 g", "02", 3.10, 18, false},
        {"0000230", "Té negro Montaña Azul x 25", "02", 2.34, 384, true},
        {"0000301", "Jabón de tocador Doña Inés x 3", "03", 2.85, 1250, false},
        {"0000312", "Detergente en polvo Niño Feliz 2 kg", "03", 1234.5, 52, true},
    };
    const QColor colores[] = {QColor(0xC0, 0x39, 0x2B), QColor(0x8E, 0x5B, 0x2E),
                              QColor(0x27, 0x80, 0xB9)};
    nucleo::Catalogo cat;
    cat.titulo = "Catálogo Digital";
    // The name of the open company is used if there is one; the sample name keeps the heading from
    // being blank.
    cat.empresa = s.g.mi_empresa.empty() ? "Distribuidora La Montaña, C.A." : s.g.mi_empresa;
    cat.con_existencia = true;
    cat.por_grupos = true;
    // A separate Entorno fixes the number separators, so the figures in the capture do not depend
    // on the session's own settings.
    nucleo::Entorno coma;
    coma.punto_decimal = ",";
    coma.separador_miles = ".";
    for (const auto& m : muestras) {
        nucleo::ProductoCatalogo p;
        p.codigo = m.codigo;
        p.nombre = m.nombre;
        p.grupo = m.grupo;
        p.precio = nucleo::numero_catalogo(coma, m.precio, "999,999,999,999.99");
        p.existencia = nucleo::numero_catalogo(coma, m.existencia, "999,999,999,999");
        // The colour index comes from the second character of the group: "02" gives '2' - '1' = 1,
        // the second colour. Groups must stay between "01" and "03", or colores needs more
        // entries.
        p.imagen = m.con_imagen
                       ? dibujar_paquete(carpeta, m.codigo, colores[m.grupo[1] - '1']).toStdString()
                       : nucleo::imagen_no_disponible(s);
        cat.productos.push_back(std::move(p));
    }

    // cat is moved into the window and must not be used afterwards. The date is a literal, so the
    // capture does not change with the day it is taken.
    vistaprevia v(std::move(cat), "24/12/2026");
    // The window state is cleared before resizing so that a maximised or full-screen state does
    // not override the 1280 x 800 size.
    v.setWindowState(Qt::WindowNoState);
    v.resize(1280, 800);
    c.guardar(&v, "catalogo-vista_previa");
    // The factor passed is 0.8. It acts on the same window, so the capture at the initial scale
    // has to be saved first.
    v.ampliar(1 / 1.25);
    c.guardar(&v, "catalogo-vista_previa-ampliada");
}

}  // namespace veldra::ventanas
