#pragma once

// Las columnas de la tabla de trabajo que se hace con una hoja devuelta: cuáles se leen, cómo
// se llaman y de qué tipo son (por las filas 1 y 2), y en qué se convierte cada celda.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hoja/modelo_hoja.h"
#include "tablas/campo.h"
#include "tablas/valor.h"

namespace veldra::nucleo {

// Anchos de la tabla de trabajo: la fila de la hoja en N(10,0); cada texto en C(100) y cada
// número en N(16,2).
inline constexpr int ancho_registro = 10;
inline constexpr int ancho_texto_hoja = 100;
inline constexpr int ancho_numero_hoja = 16;
inline constexpr int decimales_numero_hoja = 2;
// Lo más largo que puede ser el nombre de un campo de dBase.
inline constexpr size_t largo_nombre_campo = 10;

struct ColumnaHoja {
    std::uint32_t columna = 0;  // en la hoja, desde 1
    std::string encabezado;     // el texto de la fila 1, tal cual
    tablas::DefinicionCampo campo;
};

// El nombre que da a su columna el texto de la fila 1: sin blancos al principio, al final
// ni en medio ("Precio Unitario" da "PrecioUnitario"), todavía sin cortar.
std::string nombre_de_encabezado(std::string_view texto);

// Las columnas que se leen, en el orden de la hoja: las que tienen nombre en la fila 1 y en
// la fila 2 un texto, un número o una fecha; las demás se saltan. El campo se llama como su
// encabezado cortado a 10 caracteres. Lanza Error (que nombra `archivo` y la celda) si una
// columna que se lee no tiene texto en la fila 1, si su nombre no vale para un campo (letras
// sin tilde, cifras y «_», empezando por una letra) o si dos nombres quedan iguales al
// cortarlos (también con REGISTRO, el primer campo). Vacía si no se lee ninguna.
std::vector<ColumnaHoja> columnas_de_hoja(const hoja::Hoja& h, const std::string& archivo);

// El valor que guarda en el campo de la columna la celda de la fila dada. Una celda vacía da
// un valor en blanco; un número en una columna de texto, su texto ("1234": los códigos que
// se reescriben a mano suelen quedar como números). Lanza Error si la celda no cabe en el
// campo (un texto de más de 100 caracteres, un número de más de N(16,2), una fecha que no
// existe) o trae otra clase de valor.
tablas::Valor valor_de_celda(const hoja::Celda& celda, const ColumnaHoja& columna,
                             std::uint32_t fila, const std::string& archivo);

}  // namespace veldra::nucleo
