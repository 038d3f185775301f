#pragma once

// Bloq Mayús encendido durante toda la ejecución (el programa escribe en mayúsculas, como
// las tablas de VeldraNet) y devuelto como lo tenía el usuario en cada salida que el programa
// gobierna: el final normal, una entrada fallida, la salida del sistema, el Cancelar del
// cuadro de errores y SIGTERM o SIGINT. En X11 se hace con XKB sobre la pantalla de Qt; en
// Wayland o sin pantalla (offscreen) no hay nada que hacer.

namespace veldra::ventanas {

class BloqMayus {
  public:
    // Recuerda el estado y enciende Bloq Mayús. Los finales por exit() también lo devuelven.
    BloqMayus();
    // Lo devuelve como estaba (una sola vez, aunque se llame de varias salidas).
    ~BloqMayus();
    BloqMayus(const BloqMayus&) = delete;
    BloqMayus& operator=(const BloqMayus&) = delete;

    static void devolver();
    // ¿Se puede tocar el teclado en esta plataforma?
    static bool disponible();
    // El estado de ahora (false donde no se puede saber).
    static bool encendido();
    static void poner(bool encendido);
};

}  // namespace veldra::ventanas
