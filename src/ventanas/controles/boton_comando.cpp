/*
 * Puts a tool button in front of another button placed in the same container. The first show
 * copies the other button's icon, text, font and tag, then hides it; clicks on the visible button
 * are passed on to it. Enter saves the visible button's look and applies the highlighted one
 * through accion(1), and leave restores it through accion(2).
 */
#include "boton_comando.h"

#include <QEvent>

#include "ventanas/base/conexion.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

boton_comando::boton_comando(QWidget* padre) : QWidget(padre) {
    setObjectName("boton_comando");
    resize(120, 36);
    Command1_ = new QToolButton(this);
    Command1_->setObjectName("Command1");
    Command1_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Command1_->setGeometry(rect());
    Command1_->installEventFilter(this);
    setFocusProxy(Command1_);
    conectar(Command1_, &QToolButton::clicked, this, [this] {
        // click() also works on a hidden button, but does nothing if that button is disabled.
        if (segundo_) segundo_->click();
    });
}

void boton_comando::inicializar() {
    // Set before the checks below, so later shows do not repeat a setup that found no usable
    // button.
    inicializado_ = true;
    Command1_->setGeometry(rect());
    const QList<QWidget*> hijos = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Exactly one direct child besides Command1_ is expected; with none or with two, nothing is
    // copied and clicks have no target.
    if (hijos.size() != 2) return;
    auto* b = qobject_cast<QAbstractButton*>(hijos[0] == Command1_ ? hijos[1] : hijos[0]);
    if (!b) return;
    segundo_ = b;
    Command1_->setIcon(b->icon());
    Command1_->setIconSize(b->iconSize());
    Command1_->setText(b->text());
    QFont f = Command1_->font();
    f.setPointSize(b->font().pointSize());
    f.setBold(b->font().bold());
    Command1_->setFont(f);
    if (auto* t = qobject_cast<QToolButton*>(b))
        Command1_->setToolButtonStyle(t->toolButtonStyle());
    poner_etiqueta(this, etiqueta_de(b));
    b->hide();
}

void boton_comando::accion(int v) {
    accion_ = v;
    if (v == 1) {
        // The look must be saved before the changes below overwrite it.
        tama_letra_ = Command1_->font().pointSize();
        eltexto_ = Command1_->text();
        elcolor_ = Command1_->styleSheet();
        laimagen_ = Command1_->icon();
        guardada_ = true;
        const QString otra = etiqueta_de(this);
        // Without a tag the text and icon stay, and only the font size and background change.
        if (!otra.isEmpty()) {
            Command1_->setText(otra);
            Command1_->setIcon(QIcon());
        }
        QFont f = Command1_->font();
        f.setPointSize(tama_nuevo);
        Command1_->setFont(f);
        Command1_->setStyleSheet("QToolButton{background:#FFFFFF;}");
    } else if (v == 2 && guardada_) {
        QFont f = Command1_->font();
        // pointSize() is -1 for a font sized in pixels, and setPointSize() needs a positive value.
        if (tama_letra_ > 0) f.setPointSize(tama_letra_);
        Command1_->setFont(f);
        Command1_->setText(eltexto_);
        Command1_->setStyleSheet(elcolor_);
        Command1_->setIcon(laimagen_);
    }
}

void boton_comando::showEvent(QShowEvent* e) {
    if (!inicializado_) inicializar();
    QWidget::showEvent(e);
}

void boton_comando::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Command1_->setGeometry(rect());
}

bool boton_comando::eventFilter(QObject* o, QEvent* e) {
    if (o == Command1_ && e->type() == QEvent::Enter) accion(1);
    if (o == Command1_ && e->type() == QEvent::Leave) accion(2);
    return QWidget::eventFilter(o, e);
}

}  // namespace veldra::ventanas
