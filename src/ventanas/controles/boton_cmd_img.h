#pragma once

// El botón de imagen: un dibujo con su leyenda debajo (o al lado) y un botón interior
// transparente encima, al que quien lo coloca da su leyenda y su acción. Se habilita según
// los derechos del usuario; con el puntero encima el botón interior se vuelve un botón
// normal que muestra su leyenda.

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <optional>
#include "dibujo.h"

namespace veldra::ventanas {

class boton_cmd_img : public QWidget {
    Q_OBJECT
  public:
    explicit boton_cmd_img(QWidget* padre);

    // Lo que fija quien lo coloca, antes de mostrarlo (los valores del diseñador).
    bool con_texto = true;
    bool con_etiqueta = true;
    bool crear = false, editar = false, borrar = false, reportes = false;
    bool habilitado = true;
    bool ancho_imagen = false;
    bool imagenderecha = false, imagenizquierda = false;
    bool imagen_cuadrada = false;
    int imagen_reduce = 0;
    std::optional<bool> con_tip;                           // sin valor de diseño
    bool tama_etiqueta = false, imagenporcentaje = false;  // se guardan, sin efecto

    // Los derechos, la habilitación y la colocación. Se hace sola al mostrarse la primera
    // vez; quien cambie las propiedades después puede llamarla de nuevo.
    void inicializar();

    // 1: el botón interior es transparente (se ve el dibujo); 0: un botón normal con su
    // leyenda. No cambia si `con_texto` es falso.
    void accion(int v);
    int accion() const { return accion_; }
    // Habilita o deshabilita a la vez el dibujo, la leyenda y el botón interior.
    void activar(bool v);
    bool activar() const { return activar_; }

    Dibujo* Image1() const { return Image1_; }
    QLabel* Label1() const { return Label1_; }
    QPushButton* Command1() const { return Command1_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void disponer();

    bool inicializado_ = false;
    int accion_ = 1;
    bool activar_ = false;
    Dibujo* Image1_;
    QLabel* Label1_;
    QPushButton* Command1_;
    QFrame* superior_;
    QFrame* inferior_;
    QFrame* izquierdo_;
    QFrame* derecho_;
};

}  // namespace veldra::ventanas
