#pragma once

// Un bloque de resumen de solo lectura: mesa, cuenta, comandas, último corte y productos,
// cada uno con su rótulo. No hace nada por sí mismo; quien lo coloca pone los valores.

#include <QLineEdit>
#include <QWidget>

#include "tablas/valor.h"

namespace veldra::ventanas {

class datos_mesas : public QWidget {
    Q_OBJECT
  public:
    explicit datos_mesas(QWidget* padre);

    QLineEdit* mesa() const { return mesa_; }
    QLineEdit* cuenta() const { return cuenta_; }
    QLineEdit* comandas() const { return comandas_; }
    QLineEdit* corte() const { return corte_; }
    QLineEdit* productos() const { return productos_; }

    // Pone el valor en el campo con su máscara ("999,999,999.99" la cuenta, "999" las
    // comandas; los demás, tal cual).
    void poner(QLineEdit* campo, const tablas::Valor& v);

  private:
    QLineEdit* fila(const char* nombre, const QString& rotulo, const QString& mascara, int y);

    QLineEdit *mesa_, *cuenta_, *comandas_, *corte_, *productos_;
};

}  // namespace veldra::ventanas
