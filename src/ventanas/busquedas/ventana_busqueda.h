#pragma once

// Lo que comparten buscar3 y busca: la barra con el título de <VENTANA >, el rótulo
// "Buscar …", el cuadro de búsqueda con su espera de 300 ms, la rejilla de lo listado y el
// botón "Seleccionar". La lista, la regla de elección y el cierre son del núcleo
// (nucleo::Busqueda); la ventana solo le pasa lo tecleado y las pulsaciones.
//
// Un clic elige la fila (un segundo clic sobre la elegida la confirma y cierra); un doble
// clic o Enter eligen la fila actual y cierran; "Seleccionar" (Alt+S) cierra con lo elegido;
// Esc y la "X" de la barra cierran sin nada.

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "nucleo/busquedas/busqueda.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;
class cuadro_buscar;
class espera_busqueda;
class ModeloBusqueda;

class ventana_busqueda : public Ventana {
    Q_OBJECT
  public:
    ~ventana_busqueda() override;

    // Lo que devuelve abrir(): el valor de <RETORNO > de la fila elegida, tal como está
    // guardado (con los blancos de su ancho), o "" si se cerró sin elegir.
    QString valor() const { return retorno().toString(); }

    titulo_ventana* barra() const { return barra_; }
    QLabel* lblBuscar() const { return lblBuscar_; }
    cuadro_buscar* buscar() const { return buscar_; }
    QTableView* grdBusqueda() const { return grdBusqueda_; }
    QPushButton* Seleccionar() const { return Seleccionar_; }
    QLabel* lblFilas() const { return lblFilas_; }
    QTimer* Timer1() const;
    espera_busqueda* espera() const { return espera_; }
    const nucleo::Busqueda& busqueda() const { return *busqueda_; }

  protected:
    // Lanza veldra::Error si la cadena no sirve (falta un parámetro, un campo no existe...).
    ventana_busqueda(const QString& nombre, const QString& cadena, nucleo::ClaseBusqueda clase,
                     QSize tam);
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void disponer();
    void listar();
    void pulsar(int fila);
    void elegir_y_cerrar(int fila);
    void terminar(const std::string& valor);
    void cerrar_busqueda();
    void contar_filas();

    std::unique_ptr<nucleo::Busqueda> busqueda_;
    bool en_busqueda_antes_ = false;
    titulo_ventana* barra_ = nullptr;
    QLabel* lblBuscar_ = nullptr;
    cuadro_buscar* buscar_ = nullptr;
    QTableView* grdBusqueda_ = nullptr;
    ModeloBusqueda* modelo_ = nullptr;
    QPushButton* Seleccionar_ = nullptr;
    QLabel* lblFilas_ = nullptr;
    espera_busqueda* espera_ = nullptr;
};

// Tres columnas (artículos, clientes): las dos primeras en mayúsculas, la tercera con la
// máscara de importes, salvo que <TIPOS DE CAMPO > diga "C". Al cerrar cierra el origen.
class buscar3 : public ventana_busqueda {
    Q_OBJECT
  public:
    explicit buscar3(const QString& cadena);
};

// Dos columnas (grupos), sin formatos. Al cerrar deja el origen abierto y seleccionado.
class busca : public ventana_busqueda {
    Q_OBJECT
  public:
    explicit busca(const QString& cadena);
};

}  // namespace veldra::ventanas
