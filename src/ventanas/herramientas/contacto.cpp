/*
 * Shows the support details as a column of labels over a painted gradient. The lines are read from
 * the installation settings once, in the constructor, which stacks them downwards and then sizes
 * the window to fit.
 */
#include "contacto.h"

#include <QLinearGradient>
#include <QPainter>

#include "nucleo/herramientas/contacto_soporte.h"
#include "ventanas/base/contexto.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

namespace {
constexpr int ancho_ventana = 600;
constexpr int alto_linea = 30;
constexpr int arriba_lineas = 56;
constexpr int izquierda = 32;
}  // namespace

contacto::contacto(QWidget* padre) : Ventana("contacto", "Centro de Soporte", padre) {
    siempre_encima(true);
    poner_comentario("Datos de contacto del soporte técnico");

    Titulo1_ = new titulo_ventana(this);
    Titulo1_->setObjectName("Titulo1");
    seguir_foco(Titulo1_);

    const auto lineas = nucleo::lineas_centro_soporte(contexto().ajustes);
    int y = arriba_lineas;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const auto& l = lineas[i];
        auto* e = new QLabel(this);
        e->setObjectName(QString("linea%1").arg(i + 1));
        // Plain text makes the configured values appear literally, even if they contain something
        // that looks like markup.
        e->setTextFormat(Qt::PlainText);
        // "Teléfonos:" lleva los números a su lado; los demás rótulos ya traen su blanco.
        const bool junto = l.valor.empty() || l.rotulo.empty() || l.rotulo.back() == ' ';
        // An empty label or value adds no separator, so no stray blank is left at either end.
        e->setText(QString::fromStdString(l.rotulo + (junto ? "" : " ") + l.valor));
        // El aviso de actualizaciones va aparte, resaltado; el fabricante al pie.
        const bool aviso = l.valor.empty();
        e->setStyleSheet(aviso ? QStringLiteral("color: #FFD54F; font: bold 11pt 'DejaVu Sans';")
                               : QStringLiteral("color: white; font: 11pt 'DejaVu Sans';"));
        e->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The two conditions share one gap: a notice that is also the last line still moves down
        // only 10 pixels.
        if (aviso || i + 1 == lineas.size()) y += 10;
        e->setGeometry(izquierda, y, ancho_ventana - 2 * izquierda, alto_linea);
        y += alto_linea;
        lineas_ << e;
    }
    // The height follows the number of lines: five lines with a notice among the first four give
    // 56 + 5 * 30 + 2 * 10 + 24 = 250.
    setFixedSize(ancho_ventana, y + 24);
}

void contacto::paintEvent(QPaintEvent* e) {
    Ventana::paintEvent(e);
    // El fondo: un degradado azul oscuro, estirado a toda la ventana.
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(0x0B, 0x2E, 0x4F));
    g.setColorAt(1, QColor(0x1B, 0x5E, 0x8C));
    p.fillRect(rect(), g);
}

}  // namespace veldra::ventanas
