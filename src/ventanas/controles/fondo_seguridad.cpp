#include "fondo_seguridad.h"

#include "nucleo/controles/formas_reglas.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

namespace {
// El nombre del dibujo de cada pieza se guarda en la pieza misma.
const char* propiedad_archivo = "archivo";

QRect rect_de(const nucleo::Rectangulo& r) {
    return {r.izquierda, r.arriba, r.ancho, r.alto};
}
}  // namespace

fondo_seguridad::fondo_seguridad(QWidget* padre) : QWidget(padre) {
    setObjectName("fondo_seguridad");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Los bordes primero: las esquinas quedan encima de sus extremos.
    tope_sup_ = pieza("tope_sup", "neon-azul-tope-sup.png");
    tope_inf_ = pieza("tope_inf", "neon-azul-tope-inf.png");
    tope_izq_ = pieza("tope_izq", "neon-azul-tope-izq.png");
    tope_der_ = pieza("tope_der", "neon-azul-tope-der.png");
    esq_sup_izq_ = pieza("esq_sup_izq", "neon-azul-esq-sup-izq.png");
    esq_sup_der_ = pieza("esq_sup_der", "neon-azul-esq-sup-der.png");
    esq_inf_izq_ = pieza("esq_inf_izq", "neon-azul-esq-inf-izq.png");
    esq_inf_der_ = pieza("esq_inf_der", "neon-azul-esq-inf-der.png");
    colocar();
}

QLabel* fondo_seguridad::pieza(const char* nombre, const QString& archivo) {
    auto* l = new QLabel(this);
    l->setObjectName(nombre);
    l->setScaledContents(true);
    l->setProperty(propiedad_archivo, archivo);
    return l;
}

void fondo_seguridad::poner_imagen(QLabel* pieza, const QString& archivo) {
    pieza->setProperty(propiedad_archivo, archivo);
    colocar();
}

void fondo_seguridad::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    colocar();
}

// La esquina superior izquierda da el tamaño de las esquinas y el grueso de los bordes.
void fondo_seguridad::colocar() {
    const QSize esquina = imagen(esq_sup_izq_->property(propiedad_archivo).toString()).size();
    elancho_ = esquina.width();
    elalto_ = esquina.height();
    const auto p = nucleo::piezas_borde(width(), height(), elancho_, elalto_);
    margen_derecho_ = p.margen_derecho;
    margen_inferior_ = p.margen_inferior;
    tope_sup_->setGeometry(rect_de(p.tope_sup));
    tope_inf_->setGeometry(rect_de(p.tope_inf));
    tope_izq_->setGeometry(rect_de(p.tope_izq));
    tope_der_->setGeometry(rect_de(p.tope_der));
    esq_sup_izq_->resize(esquina);
    esq_sup_der_->setGeometry(rect_de(p.esq_sup_der));
    esq_inf_izq_->setGeometry(rect_de(p.esq_inf_izq));
    esq_inf_der_->setGeometry(rect_de(p.esq_inf_der));
    for (QLabel* l : {tope_sup_, tope_inf_, tope_izq_, tope_der_, esq_sup_izq_, esq_sup_der_,
                      esq_inf_izq_, esq_inf_der_})
        pintar(l);
}

// Cada pieza se dibuja al tamaño que ocupa: un dibujo vectorial estirado queda nítido.
void fondo_seguridad::pintar(QLabel* pieza) {
    const QSize tam = pieza->size();
    if (tam.isEmpty()) return;
    pieza->setPixmap(imagen(pieza->property(propiedad_archivo).toString(), tam));
}

}  // namespace veldra::ventanas
