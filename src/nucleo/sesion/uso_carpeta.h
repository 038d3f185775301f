#pragma once

// Los procesos del programa que trabajan a la vez en una carpeta de la aplicación.
//
// Cada proceso vivo tiene un bloqueo compartido (F_OFD_SETLK) sobre el primer byte del
// archivo de uso de la carpeta; el núcleo lo suelta al morir el proceso, así que ningún
// proceso muerto cuenta. Quien consigue el bloqueo exclusivo sabe que no hay otro vivo y,
// mientras lo tiene, ningún otro termina de arrancar: es el momento de rehacer lo que se
// rehace en cada arranque (fiscal vacía) sin pisar a nadie.

#include <chrono>
#include <string>

namespace veldra::nucleo {

// El archivo de uso dentro de la carpeta de la aplicación.
inline constexpr const char* archivo_uso_carpeta = "pedidos-veldra.uso";

class UsoCarpeta {
  public:
    UsoCarpeta() = default;
    ~UsoCarpeta();
    UsoCarpeta(const UsoCarpeta&) = delete;
    UsoCarpeta& operator=(const UsoCarpeta&) = delete;

    // Entra en la carpeta: true si el proceso está solo en ella (queda con el bloqueo
    // exclusivo), false si hay otros vivos (queda con el compartido). Mientras otro proceso
    // está solo arrancando, espera hasta `espera`. Lanza Error si el archivo de uso no se
    // puede abrir o la espera se agota.
    bool entrar(const std::string& carpeta, std::chrono::milliseconds espera);
    // Del exclusivo al compartido, sin soltarlo en medio: con F_OFD_SETLK el cambio de tipo
    // de un bloqueo es una sola operación, así que nadie se cuela creyéndose solo.
    void compartir() noexcept;
    bool dentro() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    std::string ruta_;
};

}  // namespace veldra::nucleo
