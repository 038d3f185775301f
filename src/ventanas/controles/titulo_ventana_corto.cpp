/*
 * Builds a one-colour bar whose label is the drag handle and whose button closes the host. Host
 * width changes reach it through the filter of seguir_ancho, and resizeEvent then places the
 * children again.
 */
#include "titulo_ventana_corto.h"

#include "titulo_ventana.h"

namespace veldra::ventanas {

titulo_ventana_corto::titulo_ventana_corto(QWidget* host) : QWidget(host) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, azul_titulo());
    setPalette(p);

    Label1_ = new QLabel(" " + host->windowTitle(), this);
    Label1_->setObjectName("Label1");
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1_->setFont(barras::fuente_titulo(10));
    QPalette pl = Label1_->palette();
    pl.setColor(QPalette::WindowText, Qt::white);
    Label1_->setPalette(pl);

    // Created after Label1_, so it stacks above the label that covers the whole bar.
    salida_ = new boton_barra(this, "salida", "boton-cerrar-46x56b.bmp", tam_boton_barra);
    salida_->poner_colores(azul_titulo(), Qt::white);
    barras::boton_de_cerrar(this, host, salida_, &al_cerrar_);
    barras::arrastrar_con(Label1_, host);

    // Sets the height first: seguir_ancho only changes the width and keeps the current height.
    resize(host->width(), alto_barra);
    barras::seguir_ancho(this, host);
    colocar();
}

QPushButton* titulo_ventana_corto::salida() const {
    return salida_;
}

void titulo_ventana_corto::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    colocar();
}

// La etiqueta con todo el ancho y salida a 1 píxel del extremo derecho.
void titulo_ventana_corto::colocar() {
    Label1_->setGeometry(0, 0, width(), height());
    // With a 400-pixel bar and the 46-pixel button, x is 353.
    salida_->move(width() - 1 - salida_->width(), 1);
}

}  // namespace veldra::ventanas
