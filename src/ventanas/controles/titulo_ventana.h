#pragma once

// La barra de título estándar de cada diálogo y ventana de herramienta: el título, el
// arrastre de la ventana, el botón de cerrar (que responde a Esc), el de ayuda y el de
// cambio de módulo, y el estado activo o inactivo que la ventana le da por `muestra`.
//
// Aquí están también las piezas que comparten las cuatro barras (el botón de dibujo con
// su color bajo el puntero, el arrastre, el cierre de la ventana y el seguir su ancho).

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "nucleo/controles/barra_titulo.h"
#include "nucleo/sesion/globales.h"

namespace veldra::ventanas {

// Los colores de las barras.
QColor color_de(const nucleo::Color& c);
inline QColor azul_titulo() {
    return QColor(0x00, 0x54, 0x8F);
}
constexpr int alto_barra = 32;
constexpr QSize tam_boton_barra{46, 30};

// Un botón de dibujo de las barras. Pinta su fondo y su dibujo; con el puntero encima el
// fondo es blanco y el dibujo se ve tal cual (negro). Fuera, su fondo normal y el dibujo
// teñido del color normal, si se le dio uno (el blanco sobre la barra azul).
class boton_barra : public QPushButton {
  public:
    boton_barra(QWidget* padre, const QString& nombre, const QString& dibujo, QSize tam);
    void poner_colores(const QColor& fondo_normal, const QColor& dibujo_normal = {});
    QColor fondo() const { return encima_ ? QColor(Qt::white) : fondo_normal_; }
    bool encima() const { return encima_; }

  protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    QPixmap dibujo_, dibujo_tenido_;
    QColor fondo_normal_{Qt::transparent};
    bool encima_ = false;
};

namespace barras {
// Mientras se mueve el ratón sobre `asa` con un botón pulsado, la ventana `host` sigue al
// puntero de modo que el punto agarrado queda bajo él.
void arrastrar_con(QWidget* asa, QWidget* host);
// La barra toma el ancho de la ventana ahora y cada vez que esta cambia de tamaño.
void seguir_ancho(QWidget* barra, QWidget* host);
// Cierra la ventana: Ventana::cerrar() si es una de las nuestras, close() si no.
void cerrar_ventana(QWidget* host);
// El botón que responde a Esc, si la ventana es una de las nuestras.
void boton_cancelar(QWidget* host, QAbstractButton* boton);
// El botón de cerrar de una barra: responde a Esc y su clic cierra la ventana, o hace lo
// que la ventana puso en su lugar (`*al_cerrar`, que se lee al pulsar: puede cambiar
// después). La barra queda además registrada como la de la ventana.
void boton_de_cerrar(QWidget* barra, QWidget* host, QAbstractButton* boton,
                     const std::function<void()>* al_cerrar);
// La fuente de los títulos de las barras (DejaVu Sans en negrita).
QFont fuente_titulo(int puntos);
// La barra queda como la barra de título de la ventana, si es una de las nuestras.
void registrar(QWidget* barra, QWidget* host);
}  // namespace barras

class titulo_ventana;

// Las ventanas que muestran su estado en la barra (la de entrada, la calculadora, los
// mensajes...) le asignan `muestra` al ganar y al perder el foco; las demás nunca, y su
// barra conserva el estado de la inicialización.
void seguir_foco(titulo_ventana* barra);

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
    QWidget* host() const { return host_; }

    // Lo que hace el clic de `salida` (por omisión, cerrar la ventana que la aloja).
    void al_cerrar(std::function<void()> accion);

    // El color de fondo de la barra activa y de su título.
    void poner_color(const QColor& c);
    // El color que pinta ahora la barra (el propio, o cc_cemento si está inactiva).
    QColor color_fondo() const;

    // Si ayuda.dbf está en zuayu (tomada desde la carpeta de trabajo, sin distinguir
    // mayúsculas).
    static bool hay_tabla_ayuda();

  protected:
    // Con `completa` falso la barra no decide al crearse la ayuda, el cambio ni su color:
    // lo hace la variante (la de fondo asigna `muestra` enseguida).
    titulo_ventana(QWidget* host, bool completa);
    // El último paso de `muestra`: cómo se ve la barra activa o inactiva.
    virtual void pintar_estado(bool v);
    void pintar_fondo(const QColor& c);
    // El tono normal de `salida` y `cambio` (fuera del puntero) y el de su dibujo.
    virtual void colorear_botones(const QColor& c);
    boton_barra* boton_salida() const { return salida_; }
    boton_barra* boton_cambio() const { return cambio_; }
    void resizeEvent(QResizeEvent* e) override;

  private:
    void colocar();
    nucleo::EntradaBarra entrada() const;
    void aplicar(const nucleo::EstadoBarra& s);
    void al_pulsar_ayuda();
    void al_pulsar_cambio();

    QWidget* host_ = nullptr;
    bool muestra_ = false;
    bool mostrar_ayuda_ = false;
    bool asignada_ = false;  // `muestra` ya se asignó una vez
    QLabel* Label1_ = nullptr;
    boton_barra* salida_ = nullptr;
    QLabel* imagen_ayuda_ = nullptr;
    QPushButton* ayuda_ = nullptr;
    boton_barra* cambio_ = nullptr;
    std::function<void()> al_cerrar_;
};

}  // namespace veldra::ventanas
