#pragma once

// "Manual del Sistema": la página del manual de la ventana desde la que se pidió la ayuda.
// El manual propio (una instalación sin web_manual) se muestra dentro, en el ancla de la
// ventana; una dirección http(s) se abre en el navegador del usuario, tras comprobar que se
// llega a ella. Sin conexión avisa una vez y se cierra.

#include <QTextBrowser>

#include "nucleo/herramientas/manual_ayuda.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

inline const QString mensaje_sin_conexion = QStringLiteral(
    "<MENSAJE Por favor verifique su conexión a Internet y reintente nuevamente...>"
    "<TITULO Error de Conexión>");

class manual5 : public Ventana {
    Q_OBJECT
  public:
    // `nombre`: la ventana (la barra da su nombre en mayúsculas); `descripcion`: su comentario.
    explicit manual5(const QString& nombre = {}, const QString& descripcion = {},
                     QWidget* padre = nullptr);

    // La dirección que se muestra: web_manual (o el manual propio), "#" y la ventana en
    // minúsculas.
    QString pagina() const { return QString::fromStdString(pagina_.direccion()); }
    bool es_local() const { return pagina_.local; }
    // La ventana se cierra la próxima vez que se active.
    bool salida() const { return salida_; }

    titulo_ventana* Titulo1() const { return Titulo1_; }
    QTextBrowser* navegador() const { return navegador_; }

    // Lo que hace cada vez que se activa (público para las pruebas).
    void al_activarse();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void navegar();

    nucleo::PaginaManual pagina_;
    bool salida_ = false;
    bool mostrado_ = false;
    titulo_ventana* Titulo1_ = nullptr;
    QTextBrowser* navegador_ = nullptr;
};

}  // namespace veldra::ventanas
