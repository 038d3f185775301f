#pragma once

// SIGTERM y SIGINT acaban el programa por el camino normal: el manejador solo escribe el
// número de la señal en una tubería (lo único seguro en un manejador), y el bucle de eventos,
// al leerla, devuelve Bloq Mayús y sale de todos sus bucles con 128 + la señal.

#include <QObject>

class QSocketNotifier;

namespace veldra::ventanas {

class SalidaPorSenal : public QObject {
    Q_OBJECT
  public:
    explicit SalidaPorSenal(QObject* dueno = nullptr);
    ~SalidaPorSenal() override;

  private:
    void leer();
    QSocketNotifier* aviso_ = nullptr;
};

}  // namespace veldra::ventanas
