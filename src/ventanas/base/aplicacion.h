#pragma once

// La aplicación de ventanas: un solo hilo, el de la interfaz, con su bucle de eventos.
// Es el único punto donde se atrapan los errores de ejecución que nadie atrapó
// (notify), y pone el castellano en los diálogos de Qt y los formatos del entorno.

#include <QApplication>

namespace veldra::ventanas {

class Aplicacion : public QApplication {
  public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// Los textos de Qt en castellano (qtbase_es) y los formatos del entorno: día/mes/año,
// "." decimal y "," de miles, reloj de 12 horas.
void poner_idioma(QApplication& app);

}  // namespace veldra::ventanas
