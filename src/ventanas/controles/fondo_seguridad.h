#pragma once

// El borde decorativo de la ventana de entrada: cuatro bordes y cuatro esquinas de dibujo
// estirado alrededor del contenedor. Las esquinas miden lo que mide el dibujo de la
// esquina superior izquierda, que se queda donde se diseñó (arriba a la izquierda).

#include <QLabel>
#include <QWidget>

namespace veldra::ventanas {

class fondo_seguridad : public QWidget {
    Q_OBJECT
  public:
    explicit fondo_seguridad(QWidget* padre);

    int elancho() const { return elancho_; }
    int elalto() const { return elalto_; }
    int margen_derecho() const { return margen_derecho_; }
    int margen_inferior() const { return margen_inferior_; }

    QLabel* tope_sup() const { return tope_sup_; }
    QLabel* tope_inf() const { return tope_inf_; }
    QLabel* tope_izq() const { return tope_izq_; }
    QLabel* tope_der() const { return tope_der_; }
    QLabel* esq_sup_izq() const { return esq_sup_izq_; }
    QLabel* esq_sup_der() const { return esq_sup_der_; }
    QLabel* esq_inf_izq() const { return esq_inf_izq_; }
    QLabel* esq_inf_der() const { return esq_inf_der_; }

    // Cambia el dibujo de una de las ocho piezas y vuelve a colocarlas.
    void poner_imagen(QLabel* pieza, const QString& archivo);

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    QLabel* pieza(const char* nombre, const QString& archivo);
    void colocar();
    void pintar(QLabel* pieza);

    int elancho_ = 0, elalto_ = 0, margen_derecho_ = 0, margen_inferior_ = 0;
    QLabel *tope_sup_, *tope_inf_, *tope_izq_, *tope_der_;
    QLabel *esq_sup_izq_, *esq_sup_der_, *esq_inf_izq_, *esq_inf_der_;
};

}  // namespace veldra::ventanas
