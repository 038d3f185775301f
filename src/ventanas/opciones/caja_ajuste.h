#pragma once

// La caja de texto de los ajustes: al entrar en ella (con el teclado o con el ratón) queda
// seleccionado todo su contenido, para cambiarlo entero de una vez.

#include <QLineEdit>

namespace veldra::ventanas {

class caja_ajuste : public QLineEdit {
    Q_OBJECT
  public:
    caja_ajuste(QWidget* padre, const QString& nombre, int largo);

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    // El clic que trajo el foco: al soltarlo, el cursor que puso se cambia por la selección.
    bool entro_con_clic_ = false;
};

}  // namespace veldra::ventanas
