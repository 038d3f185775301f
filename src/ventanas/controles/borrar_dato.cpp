#include "borrar_dato.h"
#include "ventanas/base/conexion.h"

#include <QEvent>
#include <QLabel>
#include <QVariant>

#include "nucleo/controles/accion_opcion.h"
#include "ventanas/base/errores.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/mensajes/mensajes.h"

namespace veldra::ventanas {

borrar_dato::borrar_dato(QWidget* padre) : QWidget(padre) {
    setObjectName("borrar_dato");
    auto* cara = new QLabel(this);
    cara->setObjectName("Image1");
    cara->setScaledContents(true);
    cara->setPixmap(imagen("elimina3.jpg", QSize(64, 64)));
    // El botón transparente va encima de la cara y recibe los clics.
    boton_ = new QPushButton(this);
    boton_->setObjectName("Command1");
    boton_->setFlat(true);
    boton_->setCursor(Qt::PointingHandCursor);
    boton_->setStyleSheet("background: transparent; border: none;");
    boton_->setToolTip("Borrar");
    // El error de un clic se atiende aquí mismo: si cruzara los marcos de Qt hasta el
    // reparto de eventos, dejaría a medio deshacer lo que Qt tenía en curso.
    conectar(boton_, &QPushButton::clicked, this, [this] { proteger([this] { borrar(); }); });

    const QSize tam = padre ? padre->size() : QSize(32, 32);
    setGeometry(0, 0, tam.width(), tam.height());
    cara->setGeometry(rect());
    boton_->setGeometry(rect());
    if (padre) padre->installEventFilter(this);
}

bool borrar_dato::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && e->type() == QEvent::Resize) {
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
        for (QWidget* h : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            h->setGeometry(rect());
    }
    return QWidget::eventFilter(o, e);
}

void borrar_dato::borrar() {
    if (registro_ == 0) return;
    const QString paso =
        QString::fromStdString(nucleo::paso_borrar(elarchivo_.toStdString(), registro_));
    const QVariant r = f_ooo("Desea Borrar el registro indicado?", paso, "Si, Eliminar");
    ventana_de(this)->setProperty("accion", r);
}

}  // namespace veldra::ventanas
