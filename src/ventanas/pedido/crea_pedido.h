#pragma once

// La ventana de crear el pedido: arriba se elige la hoja que devolvió el cliente y se lee
// (con su aviso y su barra de progreso) y se ve cuántas columnas, filas y productos pedidos
// trae; abajo se eligen la empresa y el cliente, y "Crea el Pedido" muestra la revisión de lo
// que se va a escribir y, si se confirma, escribe el pedido. Las reglas son de
// nucleo/pedido (ModeloCreaPedido); la ventana le pasa lo elegido y muestra lo que responde.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "nucleo/pedido/crea_pedido_modelo.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;
class progreso;

class crea_pedido : public Ventana {
    Q_OBJECT
  public:
    explicit crea_pedido(QWidget* padre = nullptr);
    ~crea_pedido() override;

    // Lo que abre "Carpeta": el selector de archivos, o lo que ponga una prueba. Devuelve la
    // ruta elegida, o "" si se canceló.
    void poner_selector(std::function<QString()> selector) { selector_ = std::move(selector); }

    // Lo que hacen la ventana al ganar el foco, "Carpeta", la lupa del cliente, el cambio de
    // empresa y "Crea el Pedido".
    void al_activarse();
    void elegir_archivo();
    void buscar_cliente();
    void elegir_empresa(int i);
    void crear();

    nucleo::ModeloCreaPedido& modelo() { return *modelo_; }

    titulo_ventana* barra() const { return barra_; }
    QLineEdit* archivo() const { return archivo_; }
    QPushButton* Carpeta() const { return carpeta_; }
    QLabel* aviso() const { return aviso_; }
    progreso* progreso1() const { return progreso1_; }
    QFrame* informa() const { return informa_; }
    QLabel* columnas() const { return columnas_; }
    QLabel* registros() const { return registros_; }
    QLabel* productos() const { return productos_; }
    QComboBox* empresa() const { return empresa_; }
    QLabel* camino() const { return camino_; }
    QLineEdit* cliente() const { return cliente_; }
    QPushButton* buscar() const { return buscar_; }
    QLabel* nombre() const { return nombre_; }
    QPushButton* Crea() const { return crea_; }
    QLabel* creando() const { return creando_; }

  signals:
    // Cada paso de la barra mientras se lee una hoja, de 0 a 100.
    void avance(double porcentaje);

  private:
    class Avance;
    void crear_arriba();
    void crear_abajo();
    void leer(const QString& nombre);
    void pintar_lectura();
    void mostrar_avance(long hecho, long total);
    void poner_archivo(const QString& ruta);

    std::unique_ptr<nucleo::ModeloCreaPedido> modelo_;
    std::unique_ptr<Avance> avance_;
    std::function<QString()> selector_;
    bool poniendo_ = false;  // el nombre lo cambia la ventana: no se vuelve a leer
    // La barra se pinta atendiendo eventos a media lectura: lo que llegue entonces (ganar el
    // foco, otro nombre) no debe vaciar ni cambiar la hoja que se está leyendo.
    bool leyendo_ = false;

    titulo_ventana* barra_ = nullptr;
    QLineEdit* archivo_ = nullptr;
    QPushButton* carpeta_ = nullptr;
    QLabel* aviso_ = nullptr;
    progreso* progreso1_ = nullptr;
    QFrame* informa_ = nullptr;
    QLabel* columnas_ = nullptr;
    QLabel* registros_ = nullptr;
    QLabel* productos_ = nullptr;
    QComboBox* empresa_ = nullptr;
    QLabel* camino_ = nullptr;
    QLineEdit* cliente_ = nullptr;
    QPushButton* buscar_ = nullptr;
    QLabel* nombre_ = nullptr;
    QPushButton* crea_ = nullptr;
    QLabel* creando_ = nullptr;
};

}  // namespace veldra::ventanas
