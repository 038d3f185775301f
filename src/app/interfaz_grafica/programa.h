#pragma once

// El programa de escritorio: lo que corre `pedidos-veldra` sin orden (o solo con
// `--carpeta DIR`). La ventana oculta del proceso, Bloq Mayús, una sola copia, el arranque
// de la sesión (con la recuperación de los pedidos interrumpidos antes de la primera
// ventana), la secuencia de inicio, la entrada, el menú y la salida.

#include <string>

namespace veldra::app {

// Devuelve el estado del proceso: 0 al salir por el menú o si ya había otra copia.
int ejecutar_programa(int argc, char** argv, const std::string& carpeta);

}  // namespace veldra::app
