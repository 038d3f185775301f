#pragma once

// El menú principal `inicio`: los tres botones del programa en un panel centrado, el estado
// de la conexión con el otro sistema, la franja de la empresa, el reloj con su panel de
// fecha y hora, la barra de estado y la cortina que tapa el menú mientras otra ventana
// está delante.

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo;
class barra;
class fechahora;
class boton_duda;

class inicio : public Ventana {
    Q_OBJECT
  public:
    // Al cargarse pone swsalida y swsalir en falso.
    explicit inicio(QWidget* padre = nullptr);
    // Al destruirse cierra todas las tablas.
    ~inicio() override;

    // Lo que hace la ventana al perder el foco, al volverse la activa (que incluye ganar el
    // foco) y en cada latido de sus temporizadores. Las señales de activación de Ventana
    // los llaman; las pruebas también.
    void perder_foco();
    void al_activarse();
    void latido_conexion();  // Container1.Timer1
    void latido_reloj();     // horaverde
    void latido_fondo();     // reducefondo
    void latido_panel();     // ocultafh

    int porfondo() const { return porfondo_; }
    int modofondo() const { return modofondo_; }
    int anchofh() const { return anchofh_; }
    int altofh() const { return altofh_; }

    QLabel* Image1() const { return Image1_; }
    titulo* Titulo1() const { return Titulo1_; }
    QLabel* empresa() const { return empresa_; }
    QFrame* Container1() const { return Container1_; }
    QLabel* estatus() const { return estatus_; }
    QPushButton* generar() const { return generar_; }
    QPushButton* pedido() const { return pedido_; }
    QPushButton* opciones() const { return opciones_; }
    boton_duda* Boton_duda1() const { return Boton_duda1_; }
    barra* barra1() const { return barra1_; }
    QLabel* Label1() const { return Label1_; }  // el reloj
    fechahora* fechahora1() const { return fechahora1_; }
    QPushButton* SALIR() const { return SALIR_; }
    QFrame* fondo() const { return fondo_; }
    QTimer* Timer1() const { return Timer1_; }
    QTimer* horaverde() const { return horaverde_; }
    QTimer* reducefondo() const { return reducefondo_; }
    QTimer* ocultafh() const { return ocultafh_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void crear_panel();
    void disponer();
    void mostrar_contenido();
    void botones_de_ventana(bool visibles);
    void refrescar_fondo();
    void pintar_cortina(const QColor& c);
    void resaltar(QPushButton* b, bool encima);
    void abrir_panel_fh();

    int porfondo_ = 95;
    int modofondo_ = 0;
    int anchofh_ = 0;
    int altofh_ = 0;
    int ultima_tecla_ = 0;
    bool en_salida_ = false;

    QLabel* Image1_ = nullptr;
    titulo* Titulo1_ = nullptr;
    QLabel* empresa_ = nullptr;
    QFrame* Container1_ = nullptr;
    QLabel* estatus_ = nullptr;
    QPushButton* generar_ = nullptr;
    QPushButton* pedido_ = nullptr;
    QPushButton* opciones_ = nullptr;
    boton_duda* Boton_duda1_ = nullptr;
    barra* barra1_ = nullptr;
    QLabel* Label1_ = nullptr;
    fechahora* fechahora1_ = nullptr;
    QPushButton* SALIR_ = nullptr;
    QFrame* fondo_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* horaverde_ = nullptr;
    QTimer* reducefondo_ = nullptr;
    QTimer* ocultafh_ = nullptr;
};

}  // namespace veldra::ventanas
