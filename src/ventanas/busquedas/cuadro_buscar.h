#pragma once

// El cuadro de búsqueda de las tres ventanas de búsqueda y su espera: lo tecleado pasa a
// mayúsculas, al entrar se selecciona todo, y la búsqueda corre una sola vez, 300 ms
// después de la última tecla (escribir de corrido no lanza una consulta por letra).

#include <QDateTime>
#include <QLineEdit>
#include <QTimer>
#include <functional>

namespace veldra::ventanas {

class cuadro_buscar : public QLineEdit {
    Q_OBJECT
  public:
    explicit cuadro_buscar(QWidget* padre);

  protected:
    void focusInEvent(QFocusEvent* e) override;
};

// `Timer1` de la ventana: cada cambio del cuadro lo pone a 300 ms; cuando salta, si desde la
// última tecla (por el reloj del contexto) aún no pasaron 300 ms, espera lo que falta; si
// pasaron, se para y busca una vez con lo que diga el cuadro en ese momento.
class espera_busqueda : public QObject {
    Q_OBJECT
  public:
    static constexpr int espera_ms = 300;
    espera_busqueda(QLineEdit* cuadro, QObject* padre, std::function<void()> buscar);
    QTimer* Timer1() const { return Timer1_; }
    // Lo que hace el temporizador al saltar (las pruebas lo disparan a mano).
    void al_saltar();

  private:
    QTimer* Timer1_;
    QDateTime ultima_tecla_;
    std::function<void()> buscar_;
};

}  // namespace veldra::ventanas
