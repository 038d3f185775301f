#pragma once

// La barra de la ventana principal: el título, el arrastre, los botones de ventana
// (minimizar, normal, maximizar, cerrar) y el de la página web del sistema.

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace veldra::ventanas {

class boton_barra;

class titulo : public QWidget {
    Q_OBJECT
  public:
    explicit titulo(QWidget* host);

    QWidget* Shape1() const { return Shape1_; }
    QLabel* Label1() const { return Label1_; }
    QPushButton* Image1() const;  // minimizar
    QPushButton* Image2() const;  // normal
    QPushButton* Image3() const;  // maximizar
    QPushButton* Image4() const;  // cerrar (responde a Esc)
    QPushButton* Image5() const;  // página web

    // Lo que hace el clic de Image4 (por omisión, cerrar la ventana que la aloja).
    void al_cerrar(std::function<void()> accion) { al_cerrar_ = std::move(accion); }

    // Pide al sistema abrir la página web de los ajustes; si no pudo, lo avisa con su
    // código y la ventana queda como estaba; si pudo, la ventana se minimiza.
    void abrir_pagina();

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void colocar();

    QWidget* host_ = nullptr;
    QWidget* Shape1_ = nullptr;
    QLabel* Label1_ = nullptr;
    boton_barra* Image_[5] = {};
    std::function<void()> al_cerrar_;
};

}  // namespace veldra::ventanas
