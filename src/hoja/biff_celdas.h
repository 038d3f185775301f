#pragma once

// Las celdas de la hoja activa de un .xls: los registros de su subflujo, desde su BOF hasta
// su EOF.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lector_limites.h"
#include "modelo_fecha.h"
#include "modelo_hoja.h"

namespace veldra::hoja::lectura {

struct ContextoBiff {
    const std::string* archivo;
    const LimitesLectura* limites;
    const std::vector<bool>* xf_fecha;  // por índice de XF (el ixfe de cada celda)
    SistemaFechas sistema;
    std::uint32_t compartidos;  // cuántos textos tiene el SST
};

// Lee las celdas del subflujo que empieza en `posicion` del flujo Workbook. Todos los
// registros de celda empiezan por fila (2 bytes, desde 0), columna (2) e índice de XF (2):
//   NUMBER   0x0203  + double de 8 bytes
//   RK       0x027E  + RK de 4 bytes (un número comprimido)
//   MULRK    0x00BD  fila, primera columna, (XF 2 + RK 4) por columna, última columna (2)
//   LABELSST 0x00FD  + índice de 4 bytes en el SST
//   LABEL    0x0204  + XLUnicodeString (y RSTRING 0x00D6, lo mismo con formato)
//   BOOLERR  0x0205  + valor (1 byte) y si es un error (1 byte)
//   FORMULA  0x0006  + resultado de 8 bytes: un double, o si los bytes 6 y 7 son FF FF, en
//                      el byte 0 el tipo (0 texto, que va en el registro STRING 0x0207
//                      siguiente; 1 lógico y 2 error, con el valor en el byte 2; 3 texto
//                      vacío), y después opciones y la fórmula, que no se leen
//   BLANK    0x0201  celda vacía con formato; MULBLANK 0x00BE varias seguidas
// Los subflujos anidados (un gráfico dentro de la hoja, con su propio BOF y EOF) se saltan.
void leer_celdas_biff(std::string_view flujo, std::size_t posicion, const ContextoBiff& contexto,
                      ReceptorCeldas& hoja);

// El texto de un código de error de BOOLERR o FORMULA ("#DIV/0!"), o "" si no es ninguno.
std::string_view texto_error_biff(std::uint8_t codigo);

}  // namespace veldra::hoja::lectura
