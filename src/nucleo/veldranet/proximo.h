#pragma once

#include <string>
#include <string_view>

namespace veldra::nucleo {

// El número de pedido que sigue a `numero`, del mismo largo: de derecha a izquierda, un
// dígito 0-8 o una letra A-Y suben uno y se para; 9 pasa a 0 y Z a A y se lleva uno a la
// izquierda; cualquier otro carácter se deja y el acarreo lo salta. Sin más caracteres a la
// izquierda no se añade ninguno: el número vuelve a empezar.
std::string proximo(std::string_view numero);

// ¿Es `numero` un número de pedido de los que lleva el contador? No vacío y hecho solo de
// lo que proximo() hace avanzar: cifras y letras mayúsculas de la A a la Z.
bool es_numero_de_pedido(std::string_view numero);

}  // namespace veldra::nucleo
