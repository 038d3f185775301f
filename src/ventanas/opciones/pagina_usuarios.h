#pragma once

// La página "Usuarios" de los ajustes: la lista de nombres, agregar un usuario, cambiar su
// contraseña y eliminarlo. Cada paso se confirma con la ventana de opción; las reglas (qué
// vale, el resumen de la contraseña, lo que no se puede eliminar) son del núcleo.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "nucleo/ingreso/usuarios.h"

namespace veldra::ventanas {

class caja_ajuste;

class pagina_usuarios : public QWidget {
    Q_OBJECT
  public:
    explicit pagina_usuarios(QWidget* padre);
    ~pagina_usuarios() override;
    // Cierra la tabla de usuarios (al cerrar la ventana).
    void cerrar();

    QListWidget* lista() const { return lista_; }
    caja_ajuste* nombre() const { return nombre_; }
    caja_ajuste* actual() const { return actual_; }
    caja_ajuste* nueva() const { return nueva_; }
    caja_ajuste* repetida() const { return repetida_; }
    QPushButton* agregar() const { return agregar_; }
    QPushButton* cambiar() const { return cambiar_; }
    QPushButton* eliminar() const { return eliminar_; }

    void al_agregar();
    void al_cambiar();
    void al_eliminar();

  private:
    caja_ajuste* caja(const char* nombre, const QString& rotulo, int largo, int y, bool clave);
    QPushButton* boton(const char* nombre, const QString& texto);
    // La lista otra vez, con `elegido` marcado si está.
    void llenar(const QString& elegido = {});
    QString elegido() const;
    void limpiar_claves();
    // Muestra el motivo si lo hay; devuelve si no lo había.
    bool sin_motivo(const std::string& motivo);

    std::unique_ptr<nucleo::Usuarios> usuarios_;
    QListWidget* lista_ = nullptr;
    caja_ajuste* nombre_ = nullptr;
    caja_ajuste* actual_ = nullptr;
    caja_ajuste* nueva_ = nullptr;
    caja_ajuste* repetida_ = nullptr;
    QPushButton* agregar_ = nullptr;
    QPushButton* cambiar_ = nullptr;
    QPushButton* eliminar_ = nullptr;
};

}  // namespace veldra::ventanas
