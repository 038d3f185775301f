#pragma once

// La calculadora de F3: la expresión que se teclea y, debajo, su valor en la máscara de
// importes; las teclas con sus teclas de acceso, la memoria, el historial y "Copiar Total",
// que deja el valor en el portapapeles y cierra. Las reglas son las del modelo del núcleo.

#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <string>

#include "nucleo/herramientas/calculadora.h"
#include "nucleo/herramientas/calculadora_historial.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

class calculadora : public Ventana {
    Q_OBJECT
  public:
    // Abre el historial (lo crea si falta) y empieza con la caja del valor en 0.
    explicit calculadora(QWidget* padre = nullptr);

    QLineEdit* calculando() const { return calculando_; }
    QLineEdit* resultado() const { return resultado_; }
    // El botón de la tecla por su rótulo ("7", "=", "M+", "Copiar Total"...); nullptr si no.
    QPushButton* tecla(const std::string& rotulo) const;
    QPushButton* historial() const { return historial_boton_; }
    titulo_ventana* barra() const { return barra_; }
    const nucleo::Calculadora& modelo() const { return modelo_; }
    nucleo::HistorialCalculadora& calculos() { return calculos_; }

    // Lo que hace la tecla del rótulo (también la de "Copiar Total").
    void pulsar(const std::string& rotulo);
    // Abre el historial; lo elegido pasa a ser la expresión.
    void ver_historial();

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QPushButton* crear_tecla(const char* nombre, const QString& rotulo, const std::string& clave,
                             QRect lugar, const QString& qss);
    void mostrar();
    void copiar_total();

    nucleo::HistorialCalculadora calculos_;
    nucleo::Calculadora modelo_;
    titulo_ventana* barra_ = nullptr;
    QLineEdit* calculando_ = nullptr;
    QLineEdit* resultado_ = nullptr;
    QPushButton* historial_boton_ = nullptr;
    std::map<std::string, QPushButton*> teclas_;
};

}  // namespace veldra::ventanas
