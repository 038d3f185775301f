#pragma once

// Topes para leer sin riesgo una hoja que llega de fuera (un cliente la devuelve llena y
// puede venir rota o preparada para hacer daño). Un archivo que pasa uno se rechaza entero.
// Son los de lectores muy usados: Apache POI rechaza más de 1000 entradas, nombres repetidos y
// entradas que se expanden más de 100 veces pasados 100 KiB, contando lo que sale al
// descomprimir y no lo que dicen las cabeceras del zip.

#include <cstdint>

namespace veldra::hoja {

inline constexpr std::uint64_t KiB = 1024;
inline constexpr std::uint64_t MiB = 1024 * KiB;

// Lo más grande que puede ser una hoja (Excel 2007 en adelante: A1 a XFD1048576).
inline constexpr std::uint32_t max_filas = 1'048'576;
inline constexpr std::uint32_t max_columnas = 16'384;

struct LimitesLectura {
    std::uint64_t tamano_archivo = 256 * MiB;  // el archivo tal como llega: .xlsx, .xls u .ods
    std::uint32_t partes_zip = 1000;           // entradas del zip
    // Descomprimido: una hoja o los textos compartidos (que crecen con los datos como la
    // hoja), cualquier otra parte (libro, relaciones, estilos) y todo lo leído del archivo.
    std::uint64_t parte_grande = 512 * MiB;
    std::uint64_t parte_pequena = 16 * MiB;
    std::uint64_t total_descomprimido = 1024 * MiB;
    // Cuántos bytes puede dar cada byte comprimido (razón 0,01) una vez pasada la gracia.
    std::uint32_t expansion_maxima = 100;
    std::uint64_t gracia_expansion = 100 * KiB;
    // Caracteres UTF-16 de una celda: los que admite Excel.
    std::uint32_t caracteres_celda = 32'767;
    // Celdas del rango usado (filas por columnas). Quien lee la hoja la recorre entera, fila
    // a fila y columna a columna, así que dos celdas en A1 y XFD1048576 pesan como 17.179
    // millones aunque el archivo mida 2 KiB. Cincuenta millones dan de sobra para una hoja de
    // pedido (un millón de filas de 50 columnas) y se recorren en unos segundos.
    std::uint64_t celdas_rango = 50'000'000;
    // Celdas con valor que una hoja .ods da por repetición (table:number-columns-repeated y
    // table:number-rows-repeated), contando las copias y no la primera: unas pocas líneas
    // pueden pedir miles de millones de copias de una celda, y cada una se guarda. Dos
    // millones son 32 MB de celdas; una hoja de pedido de 100.000 filas no llega a 100.000.
    std::uint64_t celdas_repetidas = 2'000'000;
    // Leer las celdas de un .xlsx solo con expat, sin pasar antes por el escáner propio: las
    // pruebas y el fuzzer comparan los dos caminos.
    bool celdas_solo_con_expat = false;
};

}  // namespace veldra::hoja
