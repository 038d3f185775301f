/*
 * Paints a looping vector background over the whole of its host. A timer advances the frame index
 * and requests a repaint, paintEvent renders that frame at the current size, and an event filter
 * on the host copies its resizes.
 */
#include "fondo.h"
#include "ventanas/base/conexion.h"

#include <QEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

namespace {
// fondo4-1, fondo4-2, ...: ocho cuadros que derivan despacio.
constexpr int pausa_cuadro_ms = 150;
}  // namespace

fondo::fondo(QWidget* host) : QWidget(host) {
    setObjectName("fondo");
    for (int i = 1;; ++i) {
        const QString ruta = ruta_imagen(QStringLiteral("fondo4-%1").arg(i));
        if (ruta.isEmpty()) break;
        cuadros_.push_back(std::make_unique<QSvgRenderer>(ruta));
    }
    animacion_ = new QTimer(this);
    conectar(animacion_, &QTimer::timeout, this, [this] {
        if (cuadros_.empty()) return;
        cuadro_ = (cuadro_ + 1) % cuadros();
        update();
    });
    animacion_->start(pausa_cuadro_ms);

    if (host) {
        setGeometry(0, 0, host->width(), host->height());
        host->installEventFilter(this);
    }
    // Sends it below the siblings that already exist; widgets created later are stacked above it
    // anyway.
    lower();
}

// Defined here because unique_ptr needs the complete QSvgRenderer to delete it, and the header
// only forward-declares it.
fondo::~fondo() = default;

bool fondo::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && e->type() == QEvent::Resize)
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    return QWidget::eventFilter(o, e);
}

void fondo::paintEvent(QPaintEvent*) {
    if (cuadros_.empty()) return;
    QPainter p(this);
    cuadros_[static_cast<std::size_t>(cuadro_)]->render(&p, QRectF(rect()));
}

}  // namespace veldra::ventanas
