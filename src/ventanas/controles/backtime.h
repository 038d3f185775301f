#pragma once

// La barra de la espera de la ventana de entrada: llena al empezar, se vacía a medida que
// pasa el tiempo.

#include <QLabel>
#include <QWidget>
#include <optional>

namespace veldra::ventanas {

class backtime : public QWidget {
    Q_OBJECT
  public:
    // Toma el ancho de su anfitrión, y lo sigue si el anfitrión cambia de tamaño.
    explicit backtime(QWidget* padre = nullptr);

    // La parte transcurrida de la espera, en por ciento: 0 llena, 100 vacía.
    void eltiempo(double e);
    double eltiempo() const { return eltiempo_.value_or(100); }

    QLabel* Image1() const { return Image1_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void aplicar();

    // Sin asignar aún, el dibujo llena la barra aunque el valor por omisión sea 100.
    std::optional<double> eltiempo_;
    QLabel* Image1_ = nullptr;
};

}  // namespace veldra::ventanas
