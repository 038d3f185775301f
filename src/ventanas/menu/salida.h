#pragma once

// Las salidas del programa: la ventana de confirmación `salida2`, la rutina `salida` que la
// abre (la que el arranque pone como Contexto::salida) y el fin inmediato `salida_sistema`.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ventanas/base/contexto.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;
class boton_si_no;

// "Salida del Sistema": la respuesta vive en la casilla oculta `Check1`, que el interruptor
// refleja; con la respuesta verdadera aparece, desplegándose, "Si, Salir del Sistema".
class salida2 : public Ventana {
    Q_OBJECT
  public:
    explicit salida2(QWidget* padre = nullptr);

    bool respuesta() const { return Check1_->isChecked(); }
    // Da la vuelta a la respuesta, como el clic en el interruptor o la S.
    void cambiar();
    // Un latido de Timer1 (cada 10 ms mientras el botón crece).
    void latido();

    titulo_ventana* Titulo1() const { return Titulo1_; }
    QLabel* Label1() const { return Label1_; }
    QCheckBox* Check1() const { return Check1_; }
    boton_si_no* boton_si_no1() const { return boton_si_no1_; }
    QPushButton* Command1() const { return Command1_; }
    QTimer* Timer1() const { return Timer1_; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    void al_cambiar(bool valor);
    void colocar_boton(int alto);
    void pintar_boton(bool encima);

    titulo_ventana* Titulo1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    boton_si_no* boton_si_no1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

// Abre la ventana de salida y espera a que se cierre. Si el usuario ya confirmó salir
// (`swsalir`), no la abre. Es lo que el arranque pone como Contexto::salida:
//     c.salida = [&c] { ventanas::salida(c); };
void salida(Contexto& c);

// El fin inmediato (la entrada terminó sin usuario): cierra las tablas, vacía los archivos
// abiertos y termina el proceso con `codigo`, sin los últimos pasos de la entrada.
[[noreturn]] void salida_sistema(Contexto& c, int codigo = 0);

}  // namespace veldra::ventanas
