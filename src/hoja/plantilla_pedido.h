#pragma once

// La plantilla de la hoja de pedido (plantilla/pedidox.xlsx), hecha por la compilación con
// este código: un libro con una sola hoja, "pedido", seis columnas con su ancho, la primera
// fila inmovilizada y el aspecto llano. La hoja de cálculo del distribuidor puede retocarla;
// el escritor solo depende de que la hoja se llame "pedido".

#include <string>

namespace veldra::hoja {

// Escribe la plantilla en `destino` (por un temporal y rename). Lanza veldra::Error de
// escritura si no puede. El resultado es siempre el mismo, byte a byte.
void generar_plantilla_pedido(const std::string& destino);

}  // namespace veldra::hoja
