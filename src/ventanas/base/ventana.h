#pragma once

// La base de todas nuestras ventanas: sin la barra de título del sistema (cada una pone
// la suya, un control de la biblioteca), modal, abierta por la que está debajo, que
// espera en su propio bucle de eventos hasta que esta se cierra y recibe a lo sumo un
// valor. Lleva el nombre interno, el texto de etiqueta (palabras de marca) y el de
// comentario (la descripción de una línea que lee el manual).

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QVariant>

namespace veldra::ventanas {

class Ventana : public QDialog {
    Q_OBJECT
  public:
    explicit Ventana(const QString& nombre, const QString& titulo = {}, QWidget* padre = nullptr);

    // Muestra la ventana modal y espera a que se cierre; devuelve su valor.
    QVariant abrir();
    // Cierra sin tocar el valor (lo que hace el botón de cerrar de la barra de título).
    void cerrar();
    // Deja el valor que devolverá y cierra.
    void devolver(const QVariant& valor);
    void poner_retorno(const QVariant& valor) { retorno_ = valor; }
    const QVariant& retorno() const { return retorno_; }

    QString etiqueta() const;
    void poner_etiqueta(const QString& texto);
    QString comentario() const;
    void poner_comentario(const QString& texto);

    // El botón que responde a Esc (el de cerrar de la barra de título). Solo lo hace
    // mientras se ve y está habilitado; sin él, Esc no hace nada.
    void poner_boton_cancelar(QAbstractButton* boton) { cancelar_ = boton; }
    QAbstractButton* boton_cancelar() const { return cancelar_; }

    // La barra de título que la ventana lleva a lo largo de su borde superior (un control de
    // la biblioteca; se registra sola al crearse). nullptr si aún no tiene.
    QWidget* barra_titulo() const { return barra_; }
    void poner_barra_titulo(QWidget* barra) { barra_ = barra; }

    // Siempre encima de las demás ventanas del programa.
    void siempre_encima(bool si);

    // Vuelve a pintar los controles desde sus datos (los interruptores leen su casilla).
    void refrescar();

  signals:
    void activada();
    void desactivada();
    void refrescada();

  protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QVariant retorno_;
    QPointer<QAbstractButton> cancelar_;
    QPointer<QWidget> barra_;
};

}  // namespace veldra::ventanas
