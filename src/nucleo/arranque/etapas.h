#pragma once

// Las reglas de las pantallas de inicio, sin ventanas: qué hace cada tic del activador
// según la etapa (`la_etapa`), qué cambia el marcador de entrada automática, qué deja la
// entrada al cerrarse y si el arranque acaba en el menú o en la salida del programa.
// También la animación de las barras de la ventana de presentación.

#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// Los valores de `la_etapa` en uso.
namespace etapa {
inline constexpr int trabajando = 0;  // una ventana de etapas está en marcha
inline constexpr int carga = 1;       // toca la pantalla de carga
inline constexpr int ingreso = 2;     // toca la entrada
inline constexpr int menu = 4;        // entró un usuario: el menú principal
inline constexpr int salida = 5;      // la entrada acabó sin usuario: se sale
}  // namespace etapa

// Lo que pide un tic del activador.
enum class PasoActivador {
    nada,             // una etapa que no es de nadie: no se hace nada
    abrir_carga,      // ocultar la bienvenida y abrir la pantalla de carga
    abrir_seguridad,  // abrir la entrada
    cerrar,           // cerrar la ventana de etapas
};

// Cómo acaba el arranque al cerrarse la ventana de etapas.
enum class FinArranque { menu, salida };

// El activador de la ventana de etapas: cada tic mira la etapa y dice qué abrir. En la
// etapa 1 toma `c_automatico` de la presencia del marcador en la carpeta de trabajo.
class Activador {
  public:
    explicit Activador(Sesion& s) : s_(s) {}

    PasoActivador tic();
    // Tras la entrada: con usuario la etapa pasa a 4; sin él, a 5 con `swsalida` puesto.
    // No se fía de lo que la ventana de entrada haya dejado en la etapa: solo un usuario
    // que entró lleva al menú.
    void tras_ingreso(bool entro);
    // Al cerrarse la ventana de etapas: el menú solo en la etapa 4 sin `swsalida`; si no,
    // `swsalida` queda puesto y se sale.
    FinArranque al_cerrar();

    // La entrada automática está pedida (el marcador existía en la etapa 1). La entrada
    // hace sus propias comprobaciones del marcador antes de entrar sin clave.
    bool c_automatico() const { return c_automatico_; }

  private:
    Sesion& s_;
    bool c_automatico_ = false;
};

// El marcador de entrada automática existe en la carpeta de trabajo.
bool existe_marcador_automatico(const Sesion& s);

// Las barras de la presentación: la izquierda de cada una y la primera que aún se mueve.
struct Barras {
    static constexpr int tope = 400;  // una barra con la izquierda aquí o más allá no se mueve
    static constexpr int paso = 40;   // lo que avanza en cada tic
    std::vector<int> izquierda;
    int letoca = 1;  // número (desde 1) de la primera barra que sigue en la animación

    // Un tic: cada barra desde `letoca` que está antes del tope avanza; cada una que no,
    // suma 1 a `letoca`. Devuelve `sigue`: si alguna se movió.
    bool tic();
};

}  // namespace veldra::nucleo
