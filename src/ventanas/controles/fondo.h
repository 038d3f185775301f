#pragma once

// El fondo animado de una ventana entera, detrás de todos sus controles.

#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class QSvgRenderer;

namespace veldra::ventanas {

class fondo : public QWidget {
    Q_OBJECT
  public:
    // Cubre a `host` entero (y lo sigue si cambia de tamaño).
    explicit fondo(QWidget* host);
    ~fondo() override;

    int cuadros() const { return static_cast<int>(cuadros_.size()); }
    int cuadro() const { return cuadro_; }
    QTimer* animacion() const { return animacion_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    // Los cuadros son dibujos vectoriales: se pintan al tamaño de la ventana en cada
    // cuadro, sin guardar una imagen de ventana entera por cuadro.
    std::vector<std::unique_ptr<QSvgRenderer>> cuadros_;
    int cuadro_ = 0;
    QTimer* animacion_ = nullptr;
};

}  // namespace veldra::ventanas
