#pragma once

// La ventana de la hoja de pedido `genera_xls`: se elige una empresa de VeldraNet, se acota
// su inventario (códigos, grupos, grupos marcados, palabras de la descripción, existencia),
// la lista de precios y el orden, y se nombra la hoja. La selección y la escritura son del
// núcleo (nucleo/hoja_pedido/generacion.h): la ventana le pasa lo que el usuario puso y
// muestra lo que responde. Tras una hoja escrita, con el interruptor del catálogo en sí,
// imprime el catálogo digital (imp_reporte).
//
// Al abrirse abre el archivo de empresas bajo el alias `empresa`; al cerrarse lo cierra.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <string>
#include <vector>

#include "nucleo/hoja_pedido/generacion.h"
#include "nucleo/veldranet/veldranet.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;
class boton_si_no;
class boton_duda;
class progreso;

class genera_xls : public Ventana {
    Q_OBJECT
  public:
    explicit genera_xls(QWidget* padre = nullptr);
    ~genera_xls() override;

    // Lo que hacen los botones (las pruebas también los llaman por aquí).
    void buscar_codigo(QLineEdit* caja);  // los de "Desde:" y "Hasta:" de los códigos
    void buscar_grupo(QLineEdit* caja);   // los de "Desde:" y "Hasta:" de los grupos
    void seleccionar_grupos();
    void elegir_carpeta();
    void generar();

    // La carpeta de la empresa elegida, con su separador final.
    const QString& ruta() const { return ruta_; }
    // La selección de grupos tal como la devolvió la selección múltiple ("" sin selección).
    const QString& grupos() const { return grupos_; }
    // Lo que dejó el último mensaje de una bombilla.
    QVariant mensaje() const { return property("mensaje"); }
    // El resultado de la última generación.
    const nucleo::ResultadoGeneracion& resultado() const { return resultado_; }

    titulo_ventana* barra() const { return barra_; }
    QComboBox* empresa() const { return empresa_; }
    QLabel* camino() const { return camino_; }
    QLineEdit* desde() const { return desde_; }
    QLineEdit* hasta() const { return hasta_; }
    QLineEdit* grupo1() const { return grupo1_; }
    QLineEdit* grupo2() const { return grupo2_; }
    // Los cuatro botones de búsqueda, en el orden desde, hasta, grupo1, grupo2.
    const std::array<QPushButton*, 4>& buscadores() const { return buscadores_; }
    QPushButton* Command2() const { return seleccionar_; }  // "Seleccionar Grupos"
    QLabel* marca_grupos() const { return marca_; }
    QLineEdit* descripcion() const { return descripcion_; }
    // "Precio A" a "Precio D".
    const std::array<QRadioButton*, 4>& precios() const { return precios_; }
    QCheckBox* Check1() const { return check_[0]; }
    QCheckBox* Check2() const { return check_[1]; }
    QCheckBox* Check3() const { return check_[2]; }
    const std::array<boton_si_no*, 3>& interruptores() const { return interruptores_; }
    const std::array<boton_duda*, 2>& bombillas() const { return bombillas_; }
    QComboBox* orden() const { return orden_; }
    QLineEdit* archivo() const { return archivo_; }
    QPushButton* carpeta() const { return carpeta_; }
    QPushButton* Command1() const { return generar_; }  // "Generar Hoja-Pedido..."
    progreso* barra_progreso() const { return progreso_; }
    QLabel* que_progreso() const { return que_; }

  private:
    void crear_controles();
    void elegir_empresa(int fila);
    // Abre la tabla de la empresa bajo archi0, abre la búsqueda por su puerta y la cierra.
    QString preguntar_busqueda(const char* tabla, void (Puertas::*puerta)(const QString&, QString*),
                               const std::string& cadena, QString valor);
    nucleo::ParametrosGeneracion parametros() const;
    void imprimir_catalogo();

    std::vector<nucleo::EmpresaVeldra> empresas_;
    tablas::Fecha hoy_;
    QString ruta_;
    QString grupos_;
    nucleo::ResultadoGeneracion resultado_;

    titulo_ventana* barra_ = nullptr;
    QComboBox* empresa_ = nullptr;
    QLabel* camino_ = nullptr;
    QLineEdit* desde_ = nullptr;
    QLineEdit* hasta_ = nullptr;
    QLineEdit* grupo1_ = nullptr;
    QLineEdit* grupo2_ = nullptr;
    std::array<QPushButton*, 4> buscadores_{};
    QPushButton* seleccionar_ = nullptr;
    QLabel* marca_ = nullptr;
    QLineEdit* descripcion_ = nullptr;
    QButtonGroup* grupo_precios_ = nullptr;
    std::array<QRadioButton*, 4> precios_{};
    std::array<QCheckBox*, 3> check_{};
    std::array<boton_si_no*, 3> interruptores_{};
    std::array<boton_duda*, 2> bombillas_{};
    QComboBox* orden_ = nullptr;
    QLineEdit* archivo_ = nullptr;
    QPushButton* carpeta_ = nullptr;
    QPushButton* generar_ = nullptr;
    progreso* progreso_ = nullptr;
    QLabel* que_ = nullptr;
};

}  // namespace veldra::ventanas
