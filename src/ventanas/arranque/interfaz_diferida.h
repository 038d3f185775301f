#pragma once

// La interfaz del núcleo en el arranque: lo que se avisa antes de que haya ventanas (los
// pedidos que un proceso muerto dejó a medias y que la recuperación anuló o dejó) se guarda y
// se muestra cuando el menú principal está a la vista; lo demás va a las ventanas al momento.

#include <string>
#include <utility>
#include <vector>

#include "ventanas/mensajes/interfaz_ventanas.h"

namespace veldra::ventanas {

class InterfazDiferida : public InterfazVentanas {
  public:
    void aviso(const std::string& titulo, const std::string& texto) override {
        if (reteniendo_)
            retenidos_.emplace_back(titulo, texto);
        else
            InterfazVentanas::aviso(titulo, texto);
    }
    // Desde ahora, los avisos se muestran; los guardados, también (una sola vez).
    void soltar() {
        reteniendo_ = false;
        auto guardados = std::move(retenidos_);
        retenidos_.clear();
        for (const auto& [titulo, texto] : guardados)
            InterfazVentanas::aviso(titulo, texto);
    }
    const std::vector<std::pair<std::string, std::string>>& retenidos() const { return retenidos_; }

  private:
    bool reteniendo_ = true;
    std::vector<std::pair<std::string, std::string>> retenidos_;
};

}  // namespace veldra::ventanas
