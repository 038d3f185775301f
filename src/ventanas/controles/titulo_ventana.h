#pragma once

// La barra de título estándar de cada diálogo y ventana de herramienta: el título, el
// arrastre de la ventana, el botón de cerrar (que responde a Esc), el de ayuda y el de
// cambio de módulo, y el estado activo o inactivo que la ventana le da por `muestra`.

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace veldra::ventanas {

class titulo_ventana : public QWidget {
    Q_OBJECT
  public:
    // Se coloca a lo largo del borde superior de `host` (una Ventana), con su ancho, y hace
    // la inicialización con el título, la etiqueta y la carpeta de ayuda de ese momento.
    explicit titulo_ventana(QWidget* host);

    // Activa (true) o inactiva (false) la ventana que la aloja.
    void muestra(bool v);
    bool muestra() const { return muestra_; }
    bool mostrar_ayuda() const { return mostrar_ayuda_; }

    // Los hijos que una ventana puede tocar tras la inicialización: el título (Label1),
    // ocultar `salida` o cambiar lo que hace su clic.
    QLabel* Label1() const { return Label1_; }
    QPushButton* salida() const { return salida_; }
    QWidget* imagen_ayuda() const { return imagen_ayuda_; }
    QPushButton* ayuda() const { return ayuda_; }
    QPushButton* cambio() const { return cambio_; }

    // Lo que hace el clic de `salida` (por omisión, cerrar la ventana que la aloja).
    void al_cerrar(std::function<void()> accion);

    // El color de fondo de la barra activa y de su título.
    void poner_color(const QColor& c);

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    bool muestra_ = false;
    bool mostrar_ayuda_ = false;
    QLabel* Label1_ = nullptr;
    QPushButton* salida_ = nullptr;
    QWidget* imagen_ayuda_ = nullptr;
    QPushButton* ayuda_ = nullptr;
    QPushButton* cambio_ = nullptr;
    std::function<void()> al_cerrar_;
};

}  // namespace veldra::ventanas
