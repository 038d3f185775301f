#pragma once

// La ventana de aviso de los mensajes largos: el texto en una caja de solo lectura sin
// barras de desplazamiento, centrado o a la izquierda (<IZQUIERDA>), que sube desde abajo
// hasta 25 píxeles del borde del área.

#include <QTextEdit>

#include "mensaje_base.h"

namespace veldra::ventanas {

class mensaje_amplio : public mensaje_base {
    Q_OBJECT
  public:
    explicit mensaje_amplio(const QString& cadena, double segundos = 0);
    explicit mensaje_amplio(const nucleo::ParametrosMensaje& p);
    QTextEdit* texto() const { return texto_; }

  protected:
    bool paso_entrada() override;
    void texto_abajo() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void poner_arriba(double y);
    QTextEdit* texto_ = nullptr;
    // La posición exacta: el paso es de 25/6 píxeles y se acumularía el redondeo.
    double arriba_ = 0;
};

}  // namespace veldra::ventanas
