#include "titulo_ventana_fondo.h"

#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

namespace {
constexpr const char* dibujo_fondo = "barra-titulo.bmp";
}

titulo_ventana_fondo::titulo_ventana_fondo(QWidget* host) : titulo_ventana(host, false) {
    fondo_ = new QLabel(this);
    fondo_->setObjectName("fondo");
    fondo_->setGeometry(rect());
    fondo_->setPixmap(imagen(dibujo_fondo, size()));
    fondo_->lower();  // detrás de todos los demás hijos
    // Los botones dejan ver el dibujo; su cruz queda negra sobre el fondo claro.
    colorear_botones({});
    // El gris de la barra no cambia: activa lo tapa el dibujo.
    pintar_fondo(color_de(contexto().g().cc_cemento));
    muestra(true);
}

void titulo_ventana_fondo::pintar_estado(bool v) {
    fondo_->setVisible(v);
    QPalette p = Label1()->palette();
    p.setColor(QPalette::WindowText,
               color_de(v ? contexto().g().cc_negro : contexto().g().cc_blanco));
    Label1()->setPalette(p);
}

void titulo_ventana_fondo::colorear_botones(const QColor&) {
    boton_salida()->poner_colores(Qt::transparent);
    boton_cambio()->poner_colores(Qt::transparent);
}

void titulo_ventana_fondo::resizeEvent(QResizeEvent* e) {
    titulo_ventana::resizeEvent(e);
    if (fondo_ && fondo_->size() != size()) {
        fondo_->setGeometry(rect());
        fondo_->setPixmap(imagen(dibujo_fondo, size()));
    }
}

}  // namespace veldra::ventanas
