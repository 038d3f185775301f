#pragma once

// La ventana propia del proceso, que nunca se muestra (cada ventana que ve el usuario es
// una de las nuestras), y el punto donde F3 abre la calculadora en todo el programa.

#include <QObject>
#include <QWidget>

namespace veldra::ventanas {

// Sin título, sin botones de sistema y en un lugar fijo; no se muestra nunca.
class ventana_proceso : public QWidget {
    Q_OBJECT
  public:
    ventana_proceso();
    void setVisible(bool) override {}  // oculta durante toda la ejecución
};

// Filtro de eventos de toda la aplicación: F3 (sin repetición) emite
// contexto().puertas.calculadora(), esté donde esté el foco.
class atajo_calculadora : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Lo instala en la aplicación.
    static atajo_calculadora* instalar(QObject* dueno);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace veldra::ventanas
