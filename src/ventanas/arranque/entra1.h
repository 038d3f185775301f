#pragma once

// La ventana de etapas: cubre la pantalla, siempre encima, sin barra de título ni lugar en
// la barra de tareas. Hace aparecer la bienvenida del negro al blanco y luego, con el
// activador, lleva la secuencia por `la_etapa`: la pantalla de carga, la entrada y el
// cierre.

#include <QLabel>
#include <QTimer>

#include "nucleo/arranque/etapas.h"
#include "ventanas/arranque/secuencia.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class entra1 : public Ventana {
    Q_OBJECT
  public:
    static constexpr int intervalo_color = 30, paso_color = 5, intervalo_activador = 500;

    explicit entra1(Secuencia s = {});

    QTimer* cambiacolor() const { return cambiacolor_; }
    QTimer* activador() const { return activador_; }
    QLabel* bienvenida() const { return bienvenida_; }
    int elcolor() const { return elcolor_; }
    bool c_automatico() const { return maquina_.c_automatico(); }
    // Cómo acaba el arranque; vale una vez cerrada la ventana (pone `swsalida` si no hay
    // menú).
    nucleo::FinArranque fin() { return maquina_.al_cerrar(); }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void tic_color();
    void tic_activador();
    void pintar_bienvenida();

    Secuencia secuencia_;
    nucleo::Activador maquina_;
    QTimer* cambiacolor_ = nullptr;
    QTimer* activador_ = nullptr;
    QLabel* bienvenida_ = nullptr;
    int elcolor_ = 0;
    bool en_curso_ = false;  // un tic del activador espera a una ventana que abrió
};

// El texto de la bienvenida: la frase del diccionario, el programa y la versión, en
// líneas; sin frase, solo el programa y la versión.
QString texto_bienvenida(const std::string& frase, const std::string& programa,
                         const std::string& version);

// Cubre la pantalla de la ventana y la deja siempre encima y fuera de la barra de tareas.
void a_toda_pantalla(QWidget* w);

}  // namespace veldra::ventanas
