#pragma once

// Una sola copia del programa por usuario y pantalla: la primera toma un archivo de bloqueo
// en la carpeta de ejecución del usuario y lo tiene mientras vive; una segunda no lo puede
// tomar y termina sin decir nada. Un bloqueo que dejó una copia muerta (matada, caída) no
// cuenta: QLockFile mira si su proceso sigue vivo.

#include <QLockFile>
#include <QString>
#include <memory>

namespace veldra::ventanas {

class InstanciaUnica {
  public:
    // `nombre` sin blancos es el identificador ("PEDIDOS VELDRA" da "PEDIDOSVELDRA").
    // `carpeta` vacía: la de ejecución del usuario (XDG_RUNTIME_DIR o, sin ella, la temporal).
    explicit InstanciaUnica(const QString& nombre, const QString& carpeta = {});
    // true si otra copia viva del programa ya corre en esta pantalla.
    bool ya_abierta() const { return !propio_; }
    // El archivo de bloqueo, con la pantalla en el nombre (":0" da "PEDIDOSVELDRA-0.lock").
    const QString& archivo() const { return archivo_; }

  private:
    QString archivo_;
    std::unique_ptr<QLockFile> bloqueo_;
    bool propio_ = false;
};

}  // namespace veldra::ventanas
