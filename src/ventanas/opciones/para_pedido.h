#pragma once

// La ventana de ajustes `para_pedido`: la página "Sistema" (el archivo de empresas y las
// carpetas de las hojas y de las imágenes), la página "Datos" (la condición de clientes y el
// orden de las seis columnas de la hoja), la página "Usuarios", los datos de la empresa y
// el contacto del proveedor. Cada caja escribe en los ajustes al dejarla; al cerrar, los
// ajustes pasan a las variables del programa.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <memory>
#include <optional>

#include "nucleo/sesion/opciones.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;
class caja_ajuste;
class contacto_opciones;
class pagina_usuarios;

class para_pedido : public Ventana {
    Q_OBJECT
  public:
    explicit para_pedido(QWidget* padre = nullptr);
    ~para_pedido() override;

    // Lo que hace el botón de cerrar de la barra: guarda la caja que se está editando,
    // copia los ajustes a las variables y cierra.
    void cerrar_ajustes();

    titulo_ventana* barra() const { return barra_; }
    QTabWidget* paginas() const { return paginas_; }
    caja_ajuste* archifis() const { return archifis_; }
    caja_ajuste* mensa() const { return mensa_; }
    caja_ajuste* cimagen() const { return cimagen_; }
    caja_ajuste* filtro() const { return filtro_; }
    QPushButton* busca_archifis() const { return busca_archifis_; }
    QPushButton* busca_mensa() const { return busca_mensa_; }
    QPushButton* busca_cimagen() const { return busca_cimagen_; }
    // La lista de la columna k (1 para A ... 6 para F).
    QComboBox* columna(int k) const { return columnas_.at(size_t(k - 1)); }
    QLabel* empresa() const { return empresa_; }
    QLabel* rif() const { return rif_; }
    contacto_opciones* contacto() const { return contacto_; }
    pagina_usuarios* usuarios() const { return usuarios_; }

  private:
    QWidget* crear_sistema();
    QWidget* crear_datos();
    QWidget* crear_empresa();
    caja_ajuste* caja_con_rotulo(QWidget* pagina, const char* nombre, const QString& rotulo,
                                 int largo, int y, int ancho);
    QPushButton* boton_busca(QWidget* pagina, const char* nombre, caja_ajuste* caja);
    // La caja al dejarla: su texto va al ajuste si cambió; si no vale, vuelve el guardado,
    // se dice por qué y devuelve false.
    bool guardar(caja_ajuste* caja);
    void elegir_carpeta(caja_ajuste* caja);
    // Cada lista muestra la entrada de su valor (`loscampos`).
    void loscampos();
    void mostrar_textos();
    std::string campo_de(const caja_ajuste* caja) const;

    std::unique_ptr<nucleo::ModeloOpciones> modelo_;
    bool cerrado_ = false;
    titulo_ventana* barra_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    caja_ajuste* archifis_ = nullptr;
    caja_ajuste* mensa_ = nullptr;
    caja_ajuste* cimagen_ = nullptr;
    caja_ajuste* filtro_ = nullptr;
    QPushButton* busca_archifis_ = nullptr;
    QPushButton* busca_mensa_ = nullptr;
    QPushButton* busca_cimagen_ = nullptr;
    std::array<QComboBox*, 6> columnas_{};
    QLabel* empresa_ = nullptr;
    QLabel* rif_ = nullptr;
    contacto_opciones* contacto_ = nullptr;
    pagina_usuarios* usuarios_ = nullptr;
};

}  // namespace veldra::ventanas
