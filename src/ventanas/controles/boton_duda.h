#pragma once

// La bombilla de ayuda: parpadea mientras su ventana está abierta (más deprisa con el
// puntero encima) y un clic abre la ventana de mensaje con su explicación. El resultado
// de esa ventana queda en la propiedad "mensaje" de la ventana que la aloja.

#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "nucleo/controles/botones_reglas.h"

namespace veldra::ventanas {

class Dibujo;

class boton_duda : public QWidget {
    Q_OBJECT
  public:
    // Comentario "Escribe el mensaje pertinente" y etiqueta "Información" de diseño: cada
    // bombilla pone su explicación (comentario o `mensaje`) y su título (etiqueta).
    explicit boton_duda(QWidget* padre);

    // Una explicación larga; si no está vacía, borra el comentario y ocupa su lugar.
    void poner_mensaje(const QString& texto);
    const QString& mensaje() const { return mensaje_; }
    void poner_audio(const QString& nombre) { audio_ = nombre; }
    const QString& audio() const { return audio_; }
    // Tamaño de letra de la ventana de mensaje; 0 no pasa ninguno.
    void poner_tama_letra(int puntos) { tama_letra_ = puntos; }
    int tama_letra() const { return tama_letra_; }
    void poner_izquierda(bool si) { izquierda_ = si; }
    bool izquierda() const { return izquierda_; }
    bool enelboton() const { return parpadeo_.enelboton(); }

    // La cadena de etiquetas que un clic le pasa a f_mmm. El texto de la barra de estado
    // del control (statusTip) es un audio más, que va antes de `audio`.
    QString cadena() const;
    // Lo que hace un clic: abre el mensaje y deja su resultado en la ventana.
    void pulsar();
    // Otra acción para el clic (el menú principal abre su diagrama paso a paso).
    void al_pulsar(std::function<void()> accion) { al_pulsar_ = std::move(accion); }
    // Un latido de Timer1: cambia de bombilla.
    void latido();

    Dibujo* duda1() const { return duda1_; }
    Dibujo* duda2() const { return duda2_; }
    QPushButton* duda() const { return duda_; }
    QTimer* Timer1() const { return Timer1_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void aplicar();
    void disponer();

    QString mensaje_;
    QString audio_;
    int tama_letra_ = 16;
    bool izquierda_ = false;
    nucleo::ParpadeoDuda parpadeo_;
    std::function<void()> al_pulsar_;
    Dibujo* duda1_;
    Dibujo* duda2_;
    QPushButton* duda_;
    QTimer* Timer1_;
};

}  // namespace veldra::ventanas
