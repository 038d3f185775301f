#pragma once

// La aplicación de ventanas: un solo hilo, el de la interfaz, con su bucle de eventos.
// Es el único punto donde se atrapan los errores de ejecución que nadie atrapó
// (notify), y pone el castellano en los diálogos de Qt y los formatos del entorno.

#include <QApplication>
#include <string>

namespace veldra::ventanas {

class Aplicacion : public QApplication {
  public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// Los textos de Qt en castellano (qtbase_es) y los formatos del entorno.
void poner_idioma(QApplication& app);

// Los números de las ventanas según el entorno: "." decimal y "," de miles (como en
// México) hasta que el catálogo los cambia a "," y "." (como en Venezuela). Las fechas y las
// horas las escribe cada control con su formato fijo: 31/12/2024 y 02:44:37 pm.
void poner_formatos(const std::string& punto_decimal);

}  // namespace veldra::ventanas
