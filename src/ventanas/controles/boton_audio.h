#pragma once

// El botón de audio: reproduce o detiene el audio de la carpeta "audio" de la aplicación
// que nombra su texto de comentario (o el que se le da con poner_audio), con la cara de
// reproducir o la de detener; vuelve solo a reproducir cuando el audio acaba. Un archivo
// que falta o no se puede oír no avisa nada: el botón vuelve a su cara de reproducir.

#include <QPushButton>
#include <QTimer>
#include <QWidget>

class QMediaPlayer;
class QAudioOutput;

namespace veldra::ventanas {

class Dibujo;

// La ruta de un audio: "audio/" y el nombre, en la carpeta de la aplicación (o, si no está
// ahí, en la de la instalación).
QString ruta_audio(const QString& nombre);

class boton_audio : public QWidget {
    Q_OBJECT
  public:
    explicit boton_audio(QWidget* padre);
    // El nombre del audio (se guarda como texto de comentario del control).
    void poner_audio(const QString& nombre);
    // El estado lo lleva el texto de etiqueta de Command1: "1" sonando, "" detenido.
    bool sonando() const;
    // La ruta del audio que nombra el comentario.
    QString ruta() const;
    // Lo que hace el clic: empieza o detiene.
    void pulsar();
    // Un latido de Timer1 (cada segundo mientras suena): si el reproductor se paró, el
    // botón se pulsa a sí mismo y vuelve a detenido.
    void latido();

    QPushButton* Command1() const { return Command1_; }
    Dibujo* Image1() const { return Image1_; }
    Dibujo* Image2() const { return Image2_; }
    QTimer* Timer1() const { return Timer1_; }
    // El reproductor; nulo hasta que se pide el primer audio.
    QMediaPlayer* audio() const { return audio_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void disponer();

    QPushButton* Command1_ = nullptr;
    Dibujo* Image1_;
    Dibujo* Image2_;
    QTimer* Timer1_;
    QMediaPlayer* audio_ = nullptr;
    QAudioOutput* salida_ = nullptr;
};

}  // namespace veldra::ventanas
