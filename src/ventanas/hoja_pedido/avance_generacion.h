#pragma once

// Lo que la ventana de la hoja de pedido le da a la generación para hablarle al usuario: los
// avisos van a la ventana de aviso (f_mmm) como en todo el programa, y el avance mueve la
// barra de progreso de la ventana y deja que se pinte entre tanda y tanda, para que una
// generación de cien mil productos no parezca colgada.

#include <QLabel>
#include <QPointer>

#include "ventanas/mensajes/interfaz_ventanas.h"

namespace veldra::ventanas {

class progreso;

class AvanceGeneracion : public InterfazVentanas {
  public:
    // `barra` y `rotulo` se muestran con el primer avance y se esconden al destruirse.
    AvanceGeneracion(ventanas::progreso* barra, QLabel* rotulo);
    ~AvanceGeneracion() override;
    AvanceGeneracion(const AvanceGeneracion&) = delete;
    AvanceGeneracion& operator=(const AvanceGeneracion&) = delete;

    void progreso(const std::string& que, long hecho, long total) override;
    // El resultado se muestra ya sin la barra, que ha llegado a su fin.
    void aviso(const std::string& titulo, const std::string& texto) override;

    // Cuántos avances llegaron (las pruebas miran que la barra se movió).
    int avances() const { return avances_; }

  private:
    void esconder();

    QPointer<ventanas::progreso> barra_;
    QPointer<QLabel> rotulo_;
    int avances_ = 0;
};

}  // namespace veldra::ventanas
