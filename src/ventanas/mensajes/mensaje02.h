#pragma once

// La ventana de aviso de todos los días: el texto en una etiqueta que corta las líneas,
// centrada, que sube desde abajo hasta el centro del área.

#include <QLabel>

#include "mensaje_base.h"

namespace veldra::ventanas {

class mensaje02 : public mensaje_base {
    Q_OBJECT
  public:
    explicit mensaje02(const QString& cadena, double segundos = 0);
    explicit mensaje02(const nucleo::ParametrosMensaje& p);
    QLabel* texto() const { return texto_; }

  protected:
    bool paso_entrada() override;
    void texto_abajo() override;

  private:
    QLabel* texto_ = nullptr;
};

}  // namespace veldra::ventanas
