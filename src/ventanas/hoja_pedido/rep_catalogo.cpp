/*
 * Draws the product catalogue page by page, in points. The page size fixes the body area and the
 * measures, from which nucleo::paginar_catalogo splits the products into pages; that split is kept
 * per page size and serves both counting and painting. imprimir scales the device to points and
 * calls pintar_pagina for each requested page, which draws the header, then the bands and rows of
 * blocks from top to bottom, then the footer. The vertical steps taken while painting have to
 * match the heights handed to the pagination.
 */
#include "rep_catalogo.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextLayout>

#include "tablas/error.h"

namespace veldra::ventanas {

namespace {

// Medidas en puntos. La carta deja 552 de ancho útil: tres bloques de unos 179.
constexpr double margen = 30;
constexpr double alto_cabecera = 58;
constexpr double alto_pie = 26;
constexpr double separacion = 10;  // entre la cabecera y el primer renglón
constexpr double ancho_minimo_bloque = 170;
constexpr double hueco = 8;  // entre dos bloques, a lo ancho y a lo alto
// Includes the gap below: a block is 196 - 8 = 188 tall, exactly what its contents add up to with
// the stock line shown (8 + 96 + 6 + 12 + 26 + 12 + 17 + 11). A change to one of those steps in
// pintar_bloque has to be carried over here.
constexpr int alto_renglon = 196;
constexpr int alto_banda = 24;
constexpr double lado_imagen = 96;  // el cuadrado de la imagen dentro del bloque

const QColor azul(0x00, 0x54, 0x8F);
const QColor gris_texto(0x5F, 0x6B, 0x76);
const QColor borde_bloque(0xC9, 0xD3, 0xDD);

// The size is in pixels because one painter unit is one point here: 9 prints as 9 points at any
// device resolution.
QFont fuente(int pixeles, bool negrita = false) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    // Sin ligaduras ("fi" en un solo signo): quien busque "grafito" en el PDF debe hallarlo.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// On a 612x792 page the body starts at 30 + 58 + 10 = 98 and measures 552 by 792 - 98 - 30 - 26 =
// 638.
QRectF cuerpo(QSizeF pagina) {
    const double arriba = margen + alto_cabecera + separacion;
    return {margen, arriba, pagina.width() - 2 * margen,
            pagina.height() - arriba - margen - alto_pie};
}

nucleo::MedidasCatalogo medidas(QSizeF pagina) {
    const QRectF c = cuerpo(pagina);
    nucleo::MedidasCatalogo m;
    // A row has one gap fewer than it has blocks, so a gap is added to the width before dividing:
    // (552 + 8) / 178 gives 3. The minimum of 1 also keeps pintar_pagina from dividing by zero on
    // a very narrow page.
    m.columnas = std::max(1, int((c.width() + hueco) / (ancho_minimo_bloque + hueco)));
    m.alto_cuerpo = int(c.height());
    m.alto_renglon = alto_renglon;
    m.alto_banda = alto_banda;
    return m;
}

// Hasta `lineas` renglones del texto en el ancho; el último acaba en "…" si no cupo.
void texto_en_lineas(QPainter& p, const QRectF& r, const QString& texto, int lineas) {
    const QFontMetricsF fm(p.font());
    QTextLayout disposicion(texto, p.font());
    QTextOption op(Qt::AlignHCenter);
    op.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposicion.setTextOption(op);
    disposicion.beginLayout();
    QStringList partes;
    int desde = 0;
    for (int i = 0; i < lineas; ++i) {
        QTextLine l = disposicion.createLine();
        if (!l.isValid()) break;
        l.setLineWidth(r.width());
        partes << texto.mid(l.textStart(), l.textLength()).trimmed();
        desde = l.textStart() + l.textLength();
    }
    disposicion.endLayout();
    // Text remains after the last allowed line, so that line is joined with all the rest and cut
    // to the width, which puts the ellipsis after as many characters as fit.
    if (desde < texto.size() && !partes.isEmpty())
        partes.back() = fm.elidedText(partes.back() + " " + texto.mid(desde).trimmed(),
                                      Qt::ElideRight, r.width());
    double y = r.top();
    for (const QString& parte : partes) {
        p.drawText(QRectF(r.left(), y, r.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   parte);
        y += fm.height();
    }
}

void linea_centrada(QPainter& p, const QRectF& r, const QString& texto) {
    p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(texto, Qt::ElideRight, r.width()));
}

}  // namespace

// 96 points at 150 pixels per inch make 200 pixels; the added 0.5 makes the conversion to int
// round instead of truncate.
rep_catalogo::rep_catalogo(nucleo::Catalogo catalogo, QString fecha)
    : catalogo_(std::move(catalogo)),
      fecha_(std::move(fecha)),
      imagenes_(int(lado_imagen / 72 * puntos_por_pulgada_imagenes + 0.5)) {}

const std::vector<nucleo::PaginaCatalogo>& rep_catalogo::reparto(QSizeF pagina) {
    // Sizes are compared in whole points, so tiny floating-point differences between calls share
    // one entry. Entries are not refreshed here, so the catalogue has to stay unchanged once
    // paginated.
    const std::pair<int, int> clave{int(pagina.width()), int(pagina.height())};
    auto hay = repartos_.find(clave);
    if (hay != repartos_.end()) return hay->second;
    return repartos_[clave] = nucleo::paginar_catalogo(catalogo_, medidas(pagina));
}

int rep_catalogo::paginas(QSizeF pagina) {
    return int(reparto(pagina).size());
}

void rep_catalogo::pintar_bloque(QPainter& p, const QRectF& r,
                                 const nucleo::ProductoCatalogo& producto) {
    p.setPen(QPen(borde_bloque, 0.8));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 6, 6);

    // La imagen, reducida al imprimirse: sus píxeles a 150 por pulgada.
    const QRectF marco(r.center().x() - lado_imagen / 2, r.top() + 8, lado_imagen, lado_imagen);
    QImage img = imagenes_.imagen(q(producto.imagen));
    if (!img.isNull()) {
        const double a_puntos = 72.0 / puntos_por_pulgada_imagenes;
        QSizeF tam(img.width() * a_puntos, img.height() * a_puntos);
        // Fits the image to the frame in both directions: a 200x100 image already measures 96x48
        // points and stays so, while a 100x50 one grows from 48x24 to 96x48.
        tam = tam.scaled(marco.size(), Qt::KeepAspectRatio);
        QRectF donde(marco.center().x() - tam.width() / 2, marco.center().y() - tam.height() / 2,
                     tam.width(), tam.height());
        p.drawImage(donde, img);
    } else {
        p.setPen(QPen(borde_bloque, 0.8, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(marco);
    }

    const double ancho = r.width() - 12;
    double y = marco.bottom() + 6;
    p.setPen(gris_texto);
    p.setFont(fuente(9));
    linea_centrada(p, {r.left() + 6, y, ancho, 11}, "Código: " + q(producto.codigo));
    y += 12;
    p.setPen(Qt::black);
    p.setFont(fuente(10, true));
    texto_en_lineas(p, {r.left() + 6, y, ancho, 26}, q(producto.nombre), 2);
    y += 26;
    p.setPen(gris_texto);
    p.setFont(fuente(9));
    linea_centrada(p, {r.left() + 6, y, ancho, 11}, "Grupo: " + q(producto.grupo));
    y += 12;
    p.setPen(azul);
    p.setFont(fuente(13, true));
    linea_centrada(p, {r.left() + 6, y, ancho, 17}, q(producto.precio));
    y += 17;
    // The stock line comes last, so leaving it out only leaves blank space at the foot of the
    // block and moves nothing else.
    if (catalogo_.con_existencia) {
        p.setPen(gris_texto);
        p.setFont(fuente(9));
        linea_centrada(p, {r.left() + 6, y, ancho, 11}, "Existencia: " + q(producto.existencia));
    }
}

void rep_catalogo::pintar_banda(QPainter& p, const QRectF& r,
                                const nucleo::RenglonCatalogo& banda) {
    p.setPen(Qt::NoPen);
    p.setBrush(azul);
    // The band is painted 18 points tall inside its 24, leaving 2 above and 4 below as separation
    // from its neighbours.
    p.drawRoundedRect(r.adjusted(0, 2, 0, -4), 4, 4);
    p.setPen(Qt::white);
    p.setFont(fuente(11, true));
    QString t = "Grupo: " + q(banda.grupo);
    if (banda.continuacion) t += " (continuación)";
    p.drawText(r.adjusted(10, 2, -10, -4), Qt::AlignLeft | Qt::AlignVCenter, t);
}

// n counts from 0. The painter must already be scaled to points; its state is saved and restored,
// so the caller's pen, font and hints survive.
void rep_catalogo::pintar_pagina(QPainter& p, QSizeF pagina, int n) {
    const auto& paginas = reparto(pagina);
    const int total = int(paginas.size());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double ancho = pagina.width() - 2 * margen;

    // Cabecera: el título, la empresa y una raya.
    p.setPen(azul);
    p.setFont(fuente(20, true));
    p.drawText(QRectF(margen, margen, ancho, 28), Qt::AlignLeft | Qt::AlignVCenter,
               q(catalogo_.titulo));
    p.setPen(gris_texto);
    p.setFont(fuente(11));
    p.drawText(QRectF(margen, margen + 28, ancho, 18), Qt::AlignLeft | Qt::AlignVCenter,
               q(catalogo_.empresa));
    p.setPen(QPen(azul, 1.5));
    p.drawLine(QPointF(margen, margen + alto_cabecera - 4),
               QPointF(margen + ancho, margen + alto_cabecera - 4));

    // Los renglones.
    const QRectF c = cuerpo(pagina);
    const auto m = medidas(pagina);
    // Spreads the width left over by the minimum across the columns: (552 - 2 * 8) / 3 is about
    // 178.7 points per block.
    const double ancho_bloque = (c.width() - hueco * (m.columnas - 1)) / m.columnas;
    double y = c.top();
    // A page number out of range still gets its header and footer, just no rows.
    if (n >= 0 && n < total) {
        for (const auto& renglon : paginas[size_t(n)]) {
            if (renglon.banda) {
                pintar_banda(p, {c.left(), y, c.width(), double(alto_banda)}, renglon);
                y += alto_banda;
                continue;
            }
            double x = c.left();
            // The row holds indices into catalogo_.productos, not the products themselves. A row
            // with fewer products than columns is filled from the left.
            for (size_t i : renglon.productos) {
                pintar_bloque(p, {x, y, ancho_bloque, alto_renglon - hueco},
                              catalogo_.productos[i]);
                x += ancho_bloque + hueco;
            }
            y += alto_renglon;
        }
    }
    if (catalogo_.productos.empty()) {
        p.setPen(gris_texto);
        p.setFont(fuente(12));
        p.drawText(c, Qt::AlignHCenter | Qt::AlignTop, "No hay productos en el catálogo.");
    }

    // Pie: la fecha y la página.
    const double pie = pagina.height() - margen - alto_pie;
    p.setPen(QPen(borde_bloque, 0.8));
    p.drawLine(QPointF(margen, pie + 4), QPointF(margen + ancho, pie + 4));
    p.setPen(gris_texto);
    p.setFont(fuente(9));
    const QRectF franja(margen, pie + 6, ancho, alto_pie - 6);
    p.drawText(franja, Qt::AlignLeft | Qt::AlignVCenter, "Fecha: " + fecha_);
    p.drawText(franja, Qt::AlignRight | Qt::AlignVCenter,
               QString("Página %1 de %2").arg(n + 1).arg(total));
    p.restore();
}

void rep_catalogo::imprimir(QPagedPaintDevice& d, int desde, int hasta) {
    QPainter p;
    if (!p.begin(&d))
        throw Error(CodigoError::escritura, "No se pudo empezar a imprimir el catálogo.",
                    "rep_catalogo");
    // El pintor trabaja en puntos sobre la parte de la página que el dispositivo deja pintar.
    const double escala = d.logicalDpiX() / 72.0;
    const QSizeF pagina(d.width() / escala, d.height() / escala);
    const int total = paginas(pagina);
    // desde and hasta count from 1, both inclusive, and a hasta of 0 or less means up to the last
    // page. With 5 pages, 0 to 9 prints all five, and 4 to 2 prints only page 4. Both limits rely
    // on total being at least 1.
    const int primera = std::clamp(desde, 1, total) - 1;
    const int ultima = hasta <= 0 ? total - 1 : std::clamp(hasta, primera + 1, total) - 1;
    for (int n = primera; n <= ultima; ++n) {
        // begin already provides the first page, so a new one is requested only from the second
        // printed page on; otherwise the output would start with a blank sheet.
        if (n > primera && !d.newPage()) {
            p.end();
            throw Error(CodigoError::escritura, "No se pudo pasar a la página siguiente.",
                        "rep_catalogo");
        }
        // Saving and restoring around each page keeps the scale from multiplying with that of the
        // page before.
        p.save();
        p.scale(escala, escala);
        pintar_pagina(p, pagina, n);
        p.restore();
    }
    // Ended explicitly rather than left to the destructor, which could not report that closing the
    // output failed.
    if (!p.end())
        throw Error(CodigoError::escritura, "No se pudo terminar de imprimir el catálogo.",
                    "rep_catalogo");
}

}  // namespace veldra::ventanas
