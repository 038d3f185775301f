#pragma once

// El histórico de la calculadora: los cálculos guardados en una columna, con los últimos
// 20 a la vista. Doble clic o Espacio devuelven el elegido; la papelera, tras confirmarlo,
// borra todo el histórico.

#include <QPushButton>
#include <QTableWidget>

#include "nucleo/herramientas/calculadora_historial.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

class his_calculo : public Ventana {
    Q_OBJECT
  public:
    // Trabaja sobre el histórico que la calculadora tiene abierto. Devuelve el cálculo
    // elegido, sin blancos en los extremos, o "".
    explicit his_calculo(nucleo::HistorialCalculadora& calculos, QWidget* padre = nullptr);

    QTableWidget* lista() const { return lista_; }
    QPushButton* papelera() const { return papelera_; }
    titulo_ventana* barra() const { return barra_; }

    // Al ganar el foco: los últimos 20 a la vista y el foco en la lista.
    void al_activarse();
    // Devuelve el cálculo de la fila y cierra.
    void elegir(int fila);
    // Pregunta y, si se confirma, borra el histórico y cierra.
    void eliminar();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    nucleo::HistorialCalculadora& calculos_;
    titulo_ventana* barra_ = nullptr;
    QTableWidget* lista_ = nullptr;
    QPushButton* papelera_ = nullptr;
};

}  // namespace veldra::ventanas
