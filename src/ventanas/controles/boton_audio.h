#pragma once

// El botón de audio: reproduce o detiene el audio de la carpeta "audio" de la aplicación
// que nombra su texto de comentario (o el que se le da con poner_audio), con la cara de
// reproducir o la de detener; vuelve solo a reproducir cuando el audio acaba.

#include <QWidget>

class QPushButton;

namespace veldra::ventanas {

class boton_audio : public QWidget {
    Q_OBJECT
  public:
    explicit boton_audio(QWidget* padre);
    // El nombre del audio (se guarda como texto de comentario del control).
    void poner_audio(const QString& nombre);
    bool sonando() const;
    QPushButton* Command1() const { return Command1_; }

  private:
    QPushButton* Command1_ = nullptr;
};

}  // namespace veldra::ventanas
