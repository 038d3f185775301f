#pragma once

// Piezas del XML de la hoja que se escriben millones de veces: referencias de celda, números
// y textos escapados. Todo se añade al final de un std::string, sin flujos ni locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace veldra::hoja::escritura {

// Límites de una hoja de cálculo .xlsx (los de Excel 2007 en adelante).
inline constexpr uint32_t max_filas = 1'048'576;
inline constexpr uint32_t max_columnas = 16'384;     // hasta XFD
inline constexpr uint32_t max_texto_celda = 32'767;  // caracteres UTF-16 de una celda

// Letras de la columna `columna` (1 = A, 27 = AA).
void anadir_columna(std::string& salida, uint32_t columna);
// Decimal de `n`.
void anadir_entero(std::string& salida, uint64_t n);
// El número en su forma más corta que vuelve a dar el mismo double, con punto decimal
// cualquiera que sea la configuración regional. `n` debe ser finito.
void anadir_numero(std::string& salida, double n);
// Referencia "A1:F20"; una sola celda si las dos esquinas coinciden.
void anadir_rango(std::string& salida, uint32_t fila1, uint32_t col1, uint32_t fila2,
                  uint32_t col2);

// Texto de una celda como contenido de <t>: escapa & < >, guarda el retorno de carro como
// referencia de carácter (un lector lo normalizaría), cambia los caracteres que XML no admite
// por la forma _xHHHH_ de las hojas de cálculo (y escapa un "_xHHHH_" literal como _x005F_),
// sustituye las secuencias UTF-8 inválidas por U+FFFD y corta el texto en 32.767
// caracteres UTF-16, lo más que admite una celda.
void anadir_texto_celda(std::string& salida, std::string_view texto);
// Si el texto empieza o acaba en espacio, tabulador o salto, <t> necesita xml:space.
bool necesita_preservar_espacios(std::string_view texto);

// Valor de atributo escapado (& < > " y los blancos que un lector normalizaría).
void anadir_atributo(std::string& salida, std::string_view valor);

// Recorta los blancos de los dos extremos (los de relleno de los campos de las tablas).
std::string_view recortar_blancos(std::string_view texto);

// Comparación sin mayúsculas de letras ASCII; no depende del locale.
bool iguales_sin_mayusculas(std::string_view a, std::string_view b);

}  // namespace veldra::hoja::escritura
