#include "ajustar_ventana.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "nucleo/controles/formas_reglas.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

ajustar_ventana::ajustar_ventana(QWidget* host) : QWidget(host) {
    setObjectName("ajustar_ventana");
    hide();
}

void ajustar_ventana::ajustar(bool v) {
    ajustar_ = v;
    QWidget* w = ventana_de(this);
    if (!w) return;
    QScreen* pantalla = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    // c_anchoventana y c_altoventana: lo útil de la pantalla (sin las barras del escritorio).
    const QRect util = pantalla->availableGeometry();
    const auto a = nucleo::ajuste_ventana(w->width(), w->height(), util.width(), util.height());
    if (!a.cambia) return;
    poner_barras(w);
    w->resize(a.ancho, a.alto);
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    // Colocarla a mano también quita el centrado automático del diálogo.
    w->move(0, 0);
    w->setMinimumSize(w->size());
    if (auto* ventana = qobject_cast<Ventana*>(w)) ventana->refrescar();
}

// Las barras de desplazamiento: todo lo que había en la ventana pasa, en su sitio, a un
// lienzo del tamaño que tenía la ventana, dentro de un área con las dos barras siempre.
void ajustar_ventana::poner_barras(QWidget* w) {
    if (desplazamiento_) return;
    auto* lienzo = new QWidget;
    lienzo->resize(w->size());
    const auto hijos = w->children();
    for (QObject* o : hijos) {
        auto* hijo = qobject_cast<QWidget*>(o);
        if (!hijo || hijo == this || hijo->isWindow()) continue;
        const bool visible = !hijo->isHidden();
        const QRect donde = hijo->geometry();
        hijo->setParent(lienzo);
        hijo->setGeometry(donde);
        hijo->setVisible(visible);
    }
    desplazamiento_ = new QScrollArea(w);
    desplazamiento_->setObjectName("desplazamiento");
    desplazamiento_->setFrameShape(QFrame::NoFrame);
    desplazamiento_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    desplazamiento_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    desplazamiento_->setWidget(lienzo);
    desplazamiento_->setGeometry(w->rect());
    desplazamiento_->show();
    w->installEventFilter(this);
}

bool ajustar_ventana::eventFilter(QObject* o, QEvent* e) {
    if (desplazamiento_ && o == desplazamiento_->parent() && e->type() == QEvent::Resize)
        desplazamiento_->setGeometry(static_cast<QWidget*>(o)->rect());
    return QWidget::eventFilter(o, e);
}

}  // namespace veldra::ventanas
