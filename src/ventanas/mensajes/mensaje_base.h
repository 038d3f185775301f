#pragma once

// Lo que comparten las dos ventanas de aviso (mensaje02 y mensaje_amplio): la lectura de
// su cadena de etiquetas, la barra de título con su color, el área del mensaje, los botones
// de continuar y de audio, y los tres temporizadores: `entrada` (la animación de entrada),
// `salida` (el cierre automático) y `repite` (la repetición de la entrada). Cada ventana
// pone su texto y lo mueve a su manera.

#include <QColor>
#include <QFrame>
#include <QTimer>

#include "nucleo/controles/parametros_mensaje.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;
class boton_continuar;
class boton_audio;

// El azul de diseño de la barra y el azul puro de la forma sin título.
inline QColor color_barra_diseno() {
    return QColor(0x00, 0x54, 0x8F);
}
inline QColor color_sin_titulo() {
    return QColor(0, 0, 255);
}
// El tamaño de letra de diseño del mensaje, en puntos.
constexpr int letra_mensaje_diseno = 12;

class mensaje_base : public Ventana {
    Q_OBJECT
  public:
    bool conboton() const { return p_.conboton; }
    bool conaudio() const { return p_.conaudio; }
    QColor elcolor() const { return elcolor_; }
    int elalto() const { return elalto_; }
    int tama_letra() const { return p_.tama_letra; }
    const nucleo::ParametrosMensaje& parametros() const { return p_; }

    titulo_ventana* barra() const { return barra_; }
    QFrame* area() const { return area_; }
    boton_continuar* continuar() const { return continuar_; }
    boton_audio* audio() const { return audio_; }
    QTimer* entrada() const { return entrada_; }
    QTimer* salida() const { return salida_; }
    QTimer* repite() const { return repite_; }

    // Lo que hace cada temporizador en cada disparo.
    void tick_entrada();
    void tick_salida();
    void tick_repite();

  protected:
    // Las medidas de cada ventana: su ancho y el alto del área con título y sin él.
    struct Diseno {
        int ancho = 0;
        int alto_con_titulo = 0;
        int alto_sin_titulo = 0;
    };
    mensaje_base(const QString& nombre, const nucleo::ParametrosMensaje& p,
                 nucleo::VentanaMensaje tipo, const Diseno& d);

    // La fuente del mensaje: `tama_letra` puntos, o el tamaño de diseño si es 0.
    QFont fuente_mensaje() const;
    // El texto del mensaje como se ve.
    QString texto_mensaje() const;

    // Un paso de la animación; true cuando termina.
    virtual bool paso_entrada() = 0;
    // Lleva el texto al borde inferior de la ventana, de donde vuelve a subir.
    virtual void texto_abajo() = 0;

    void paintEvent(QPaintEvent* e) override;

  private:
    nucleo::ParametrosMensaje p_;
    QColor elcolor_;
    int elalto_ = 0;
    titulo_ventana* barra_ = nullptr;
    QFrame* area_ = nullptr;
    boton_continuar* continuar_ = nullptr;
    boton_audio* audio_ = nullptr;
    QTimer* entrada_ = nullptr;
    QTimer* salida_ = nullptr;
    QTimer* repite_ = nullptr;
};

}  // namespace veldra::ventanas
