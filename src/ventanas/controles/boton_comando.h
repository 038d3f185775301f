#pragma once

// El botón de comando: toma la cara y la acción de un segundo botón que el diseñador pone
// dentro de él (y que queda oculto). Con el puntero encima muestra otra leyenda, la de su
// texto de etiqueta, en letra de otro tamaño y sobre blanco.

#include <QAbstractButton>
#include <QIcon>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace veldra::ventanas {

class boton_comando : public QWidget {
    Q_OBJECT
  public:
    explicit boton_comando(QWidget* padre);

    // Tamaño de letra bajo el puntero.
    int tama_nuevo = 12;

    // Toma la cara del segundo botón. Se hace sola al mostrarse la primera vez.
    void inicializar();
    // 1: el puntero entró (guarda la cara y muestra la otra); 2: salió (la devuelve).
    void accion(int v);
    int accion() const { return accion_; }

    QToolButton* Command1() const { return Command1_; }
    // El botón del diseñador, o nulo si no hay.
    QAbstractButton* segundo() const { return segundo_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool inicializado_ = false;
    int accion_ = 0;
    QToolButton* Command1_;
    QPointer<QAbstractButton> segundo_;
    // La cara guardada al entrar el puntero.
    bool guardada_ = false;
    int tama_letra_ = 0;
    QString eltexto_;
    QString elcolor_;
    QIcon laimagen_;
};

}  // namespace veldra::ventanas
