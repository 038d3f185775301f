#include "diagrama.h"

#include <QApplication>
#include <QScreen>

#include "ventanas/base/conexion.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

diagrama::diagrama(QWidget* padre) : Ventana("diagrama", "Paso a Paso", padre) {
    poner_etiqueta("sin-ayuda");
    siempre_encima(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);

    Titulo1_ = new titulo_ventana(this);
    Titulo1_->setObjectName("Titulo1");
    if (QLabel* l = Titulo1_->Label1()) l->setText("Paso a Paso");
    Image1_ = new QLabel(this);
    Image1_->setObjectName("Image1");
    conectar(this, &Ventana::activada, this, [this] { disponer(); });
    disponer();
}

void diagrama::disponer() {
    // 10 px a cada lado y 55 arriba (bajo la barra); 10 abajo.
    const QRect r(10, 55, qMax(1, width() - 20), qMax(1, height() - 65));
    Image1_->setGeometry(r);
    Image1_->setPixmap(imagen("diagrama_ciclo", r.size()));
}

void diagrama::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    proteger([this] { disponer(); });
}

}  // namespace veldra::ventanas
