#pragma once

// La ventana de entrada: se elige el usuario y se teclea su contraseña. Tres contraseñas
// equivocadas, el botón de cerrar o una espera de 50 segundos acaban sin usuario; con el
// marcador de entrada automática entra el primer usuario sin preguntar. Con la tabla de
// usuarios vacía y sin clave inicial en la instalación, pide la clave del usuario inicial
// dos veces y lo crea. Las reglas son de nucleo/ingreso; la ventana les pasa lo tecleado y
// muestra lo que responden.
//
// abrir() devuelve el nombre del usuario que entró (QString), o un QVariant nulo si la
// entrada acabó sin usuario. Al cerrarse, sea como sea, se cierran las tablas y
// `la_etapa` queda en 4 (con usuario) o 5 (sin él).

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "nucleo/ingreso/ingreso.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;
class fondo_seguridad;
class solohora;
class version;
class backtime;
class boton_duda;

class seguridad : public Ventana {
    Q_OBJECT
  public:
    static constexpr int intervalo_espera = 100;     // un tic de la cuenta atrás
    static constexpr int intervalo_animacion = 120;  // un paso de los dos dibujos
    static constexpr int largo_clave = 30;           // lo que admite la caja de la clave
    static constexpr int largo_clave_inicial = 10;   // lo que guarda la clave inicial

    // `automatico`: el marcador de entrada automática estaba en la carpeta de trabajo
    // cuando se abrió la pantalla de carga (c_automatico).
    explicit seguridad(bool automatico = false);

    // Lo que pasa al ganar el foco: la entrada automática, si toca; si no, la barra activa.
    void al_activarse();
    // Lo que hace "Confirmar".
    void confirmar();
    // Un tic de la cuenta atrás.
    void tic_espera();
    // Un paso de la animación de los dos dibujos.
    void tic_animacion();

    // La parte transcurrida de la espera, en por ciento.
    double lapso() const { return cuenta_.lapso(); }
    int xcuenta() const { return ingreso_.intentos(); }
    // Pide la clave del usuario inicial (dos cajas) en vez de la contraseña.
    bool pide_clave_inicial() const { return pide_inicial_; }

    titulo_ventana* barra() const { return barra_; }
    fondo_seguridad* neon() const { return neon_; }
    QWidget* animacion1() const { return animacion1_; }
    QWidget* animacion2() const { return animacion2_; }
    solohora* reloj() const { return reloj_; }
    version* franja_version() const { return version_; }
    backtime* Backtime1() const { return backtime_; }
    QFrame* panel() const { return panel_; }
    QLabel* Label2() const { return label2_; }
    QComboBox* Combo1() const { return combo1_; }
    QLabel* Label1() const { return label1_; }
    QLineEdit* clave() const { return clave_; }
    QLabel* Label3() const { return label3_; }
    QLineEdit* clave_nueva() const { return clave_nueva_; }
    QLabel* Label4() const { return label4_; }
    QLineEdit* clave_repetida() const { return clave_repetida_; }
    QLabel* Label5() const { return aviso_inicial_; }
    QPushButton* Command1() const { return command1_; }
    boton_duda* Boton_duda1() const { return duda_; }
    QTimer* Timer1() const { return timer1_; }
    QTimer* animacion() const { return animacion_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    // Cierra con usuario (entro) o sin él.
    void terminar(bool entro);
    QLineEdit* caja_clave(const QString& nombre, int largo);
    // La caja de la contraseña, o las dos de la clave inicial.
    void poner_modo(bool pide_inicial);

    nucleo::Ingreso ingreso_;
    nucleo::CuentaAtras cuenta_;
    bool automatico_ = false;
    bool activada_ = false;
    bool pide_inicial_ = false;
    bool terminada_ = false;

    titulo_ventana* barra_ = nullptr;
    fondo_seguridad* neon_ = nullptr;
    QWidget* animacion1_ = nullptr;
    QWidget* animacion2_ = nullptr;
    solohora* reloj_ = nullptr;
    version* version_ = nullptr;
    backtime* backtime_ = nullptr;
    QFrame* panel_ = nullptr;
    QLabel* label2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* clave_ = nullptr;
    QLabel* label3_ = nullptr;
    QLineEdit* clave_nueva_ = nullptr;
    QLabel* label4_ = nullptr;
    QLineEdit* clave_repetida_ = nullptr;
    QLabel* aviso_inicial_ = nullptr;
    QPushButton* command1_ = nullptr;
    boton_duda* duda_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* animacion_ = nullptr;
};

}  // namespace veldra::ventanas
