#pragma once

// El bloque de contacto del proveedor: el dibujo del correo, el de mensajería (animado) y
// seis líneas con los teléfonos, el horario, el usuario de Telegram y la página web, tomados
// de los ajustes de la instalación.

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace veldra::ventanas {

class contacto_opciones : public QWidget {
    Q_OBJECT
  public:
    explicit contacto_opciones(QWidget* padre);

    // Las seis líneas, de arriba abajo.
    const QVector<QLabel*>& lineas() const { return lineas_; }
    QLabel* correo() const { return correo_; }
    QLabel* mensajeria() const { return mensajeria_; }
    // La animación del dibujo de mensajería: un latido suave, cuadro a cuadro.
    QTimer* animacion() const { return animacion_; }
    void tick_animacion();

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QVector<QLabel*> lineas_;
    QLabel* correo_ = nullptr;
    QLabel* mensajeria_ = nullptr;
    QVector<QPixmap> cuadros_;
    int cuadro_ = 0;
    QTimer* animacion_ = nullptr;
};

}  // namespace veldra::ventanas
