#pragma once

// Lo que el núcleo necesita de quien le habla al usuario: avisos, preguntas y progreso.
// Lo implementan las ventanas, la línea de órdenes y las pruebas.

#include <string>

namespace veldra::nucleo {

class Interfaz {
  public:
    virtual ~Interfaz() = default;
    // Un aviso informativo con su título (un cuadro de mensaje en las ventanas).
    virtual void aviso(const std::string& titulo, const std::string& texto) = 0;
    // Un aviso de fallo con su causa (el mensaje del error que lo produjo). Quien llama deja
    // la causa a su alcance (la línea de órdenes la escribe aparte), así que por omisión solo
    // se avisa; las ventanas la muestran en el mismo cuadro, debajo.
    virtual void aviso_con_causa(const std::string& titulo, const std::string& texto,
                                 const std::string& /*causa*/) {
        aviso(titulo, texto);
    }
    // Una pregunta de sí o no; true es sí.
    virtual bool pregunta(const std::string& titulo, const std::string& texto) = 0;
    // Avance de un trabajo largo: `hecho` de `total` (total 0 si no se sabe).
    virtual void progreso(const std::string& /*que*/, long /*hecho*/, long /*total*/) {}
};

}  // namespace veldra::nucleo
