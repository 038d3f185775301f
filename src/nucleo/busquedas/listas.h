#pragma once

// Las listas de clientes, artículos y grupos de una empresa: cada una es la búsqueda que abre
// su ventana (buscar3 o busca), sobre la tabla de VeldraNet que le toca, con su cadena de
// etiquetas. La orden de listas de la línea de órdenes las usa tal cual.

#include <memory>
#include <string>

#include "nucleo/busquedas/busqueda.h"
#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// true para "clientes", "articulos" y "grupos".
bool es_lista(const std::string& lista);

// La búsqueda de `lista` abierta sobre su tabla de la empresa (compartida, bajo archi0) y
// armada con su lista inicial; los clientes, con la condición de clientes de los ajustes.
// Lanza Error si la lista no existe, si la empresa no existe o si la tabla no abre.
std::unique_ptr<Busqueda> abrir_lista(Sesion& s, const std::string& lista,
                                      const std::string& empresa);

}  // namespace veldra::nucleo
