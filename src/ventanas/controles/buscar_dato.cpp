#include "buscar_dato.h"
#include "ventanas/base/conexion.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include "ventanas/base/contexto.h"
#include "ventanas/base/errores.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

buscar_dato::buscar_dato(QWidget* padre) : QWidget(padre) {
    setObjectName("buscar_dato");
    auto* cara = new QLabel(this);
    cara->setObjectName("Image1");
    cara->setScaledContents(true);
    cara->setPixmap(imagen("nuevo-02.png", QSize(64, 64)));
    // El botón transparente va encima de la cara y recibe los clics.
    boton_ = new QPushButton(this);
    boton_->setObjectName("Command1");
    boton_->setFlat(true);
    boton_->setCursor(Qt::PointingHandCursor);
    boton_->setStyleSheet("background: transparent; border: none;");
    boton_->setToolTip("Buscar");
    // El error de un clic se atiende aquí mismo: si cruzara los marcos de Qt hasta el
    // reparto de eventos, dejaría a medio deshacer lo que Qt tenía en curso.
    conectar(boton_, &QPushButton::clicked, this, [this] { proteger([this] { buscar(); }); });

    const QSize tam = padre ? padre->size() : QSize(32, 32);
    setGeometry(0, 0, tam.width(), tam.height());
    cara->setGeometry(rect());
    boton_->setGeometry(rect());
    if (padre) padre->installEventFilter(this);
}

bool buscar_dato::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && e->type() == QEvent::Resize) {
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
        for (QWidget* h : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            h->setGeometry(rect());
    }
    return QWidget::eventFilter(o, e);
}

void buscar_dato::buscar() {
    Contexto& c = contexto();
    // Un alias que no está abierto es un error de ejecución que llega al manejador.
    c.sesion.areas.seleccionar(p_.elarchivo);
    QString valor;
    emit c.puertas.busqueda(QString::fromStdString(nucleo::cadena_buscar_dato(p_)), &valor);

    QWidget* destino = buscar_control(ventana_de(this), camporetorno_, "buscar_dato");
    if (auto* caja = qobject_cast<QLineEdit*>(destino))
        caja->setText(valor);
    else if (auto* rotulo = qobject_cast<QLabel*>(destino))
        rotulo->setText(valor);
    else
        destino->setProperty("valor", valor);
}

}  // namespace veldra::ventanas
