#pragma once

// Cómo el núcleo le habla al usuario cuando hay ventanas: los avisos del sistema en un
// cuadro de mensaje con el signo de exclamación, los demás en la ventana de aviso
// (f_mmm), y las preguntas en un cuadro de Sí y No.

#include "nucleo/comun/interfaz.h"

namespace veldra::ventanas {

class InterfazVentanas : public nucleo::Interfaz {
  public:
    // Con el título c_aviso1, un cuadro de mensaje; con otro, f_mmm con ese título.
    void aviso(const std::string& titulo, const std::string& texto) override;
    // El aviso y, en un segundo párrafo del mismo cuadro, la causa: "Verifique la
    // Instalación de Excel..." solo no le dice al usuario qué tiene la hoja.
    void aviso_con_causa(const std::string& titulo, const std::string& texto,
                         const std::string& causa) override;
    bool pregunta(const std::string& titulo, const std::string& texto) override;
    // Las ventanas con barra de progreso enlazan la suya; aquí no se hace nada.
    void progreso(const std::string&, long, long) override {}
};

}  // namespace veldra::ventanas
