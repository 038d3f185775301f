#pragma once

// La secuencia de inicio: la presentación (entra0), la ventana de etapas (entra1), que
// abre la pantalla de carga (entra2) y la entrada, y al final el menú principal o la
// salida del programa. Las ventanas que llegan de otras partes (la entrada, el menú) se
// enchufan aquí.

#include <functional>

#include "nucleo/arranque/etapas.h"

namespace veldra::ventanas {

struct Secuencia {
    // La entrada: abre la ventana de entrada, espera a que se cierre y devuelve si entró un
    // usuario. Recibe `c_automatico` (el marcador de entrada automática estaba en la
    // carpeta de trabajo). Sin ella nadie entra y el programa sale.
    std::function<bool(bool c_automatico)> abrir_seguridad;
    // El menú principal: se abre solo tras una entrada con usuario y se espera a que se
    // cierre.
    std::function<void()> abrir_menu;
    // Salir sin usuario (`swsalida` ya puesto). Sin ella, `salida()` del contexto.
    std::function<void()> salida_sistema;
};

// Corre la secuencia entera, cada ventana modal y abierta por la anterior: entra0; al
// cerrarse, entra1; al cerrarse entra1, el menú (tras una entrada con usuario) o la salida.
// Devuelve cómo acabó.
nucleo::FinArranque arrancar(const Secuencia& s);

}  // namespace veldra::ventanas
