#include "boton_audio.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include "dibujo.h"
#include "nucleo/sesion/sesion.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/propiedades.h"

namespace veldra::ventanas {

boton_audio::boton_audio(QWidget* padre) : QWidget(padre) {
    setObjectName("boton_audio");
    resize(32, 32);
    Image1_ = new Dibujo(this, "Image1", "audio-07.jpeg");
    Image2_ = new Dibujo(this, "Image2", "boton-stop01.bmp");
    Image2_->hide();
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(1000);
    Command1_ = boton_transparente(this);
    setFocusProxy(Command1_);
    disponer();
    conectar(Command1_, &QPushButton::clicked, this, [this] { pulsar(); });
    conectar(Timer1_, &QTimer::timeout, this, [this] { latido(); });
}

void boton_audio::poner_audio(const QString& nombre) {
    poner_comentario(this, nombre);
}

bool boton_audio::sonando() const {
    return etiqueta_de(Command1_) == "1";
}

QString ruta_audio(const QString& nombre) {
    const nucleo::Sesion& s = contexto().sesion;
    const std::string relativa = "audio/" + nombre.toStdString();
    // La carpeta de la aplicación primero; si no está ahí, donde se instaló el programa.
    std::string r = s.recurso(relativa);
    if (r.empty()) r = nucleo::unir_ruta(s.g.c_carpeta, relativa);
    return QString::fromStdString(r);
}

QString boton_audio::ruta() const {
    return ruta_audio(comentario_de(this));
}

void boton_audio::pulsar() {
    if (!sonando()) {
        poner_etiqueta(Command1_, "1");
        Image2_->show();
        Image1_->hide();
        // Un archivo que no está no se le da al reproductor: no hay nada que oír, y el
        // latido siguiente, sin nada sonando, vuelve a la cara de reproducir.
        const QString archivo = ruta();
        if (QFileInfo::exists(archivo)) {
            // El reproductor se crea con el primer audio: la mayoría de los mensajes no
            // suenan nunca.
            if (!audio_) {
                audio_ = new QMediaPlayer(this);
                audio_->setObjectName("audio");
                salida_ = new QAudioOutput(this);
                audio_->setAudioOutput(salida_);
            }
            const QUrl url = QUrl::fromLocalFile(archivo);
            if (audio_->source() != url) audio_->setSource(url);
            audio_->play();
        }
        Timer1_->start();
    } else {
        poner_etiqueta(Command1_, QString());
        Image1_->show();
        Image2_->hide();
        if (audio_) audio_->pause();
        Timer1_->stop();
    }
}

void boton_audio::latido() {
    if (!audio_ || audio_->playbackState() == QMediaPlayer::StoppedState) Command1_->click();
}

void boton_audio::disponer() {
    Image1_->setGeometry(rect());
    Image2_->setGeometry(rect());
    Command1_->setGeometry(rect());
    Command1_->raise();
}

void boton_audio::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    disponer();
}

}  // namespace veldra::ventanas
