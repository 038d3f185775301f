#pragma once

// Las columnas de la tabla de trabajo salida01 (y de la hoja de pedido): cuáles, en qué
// orden de A a F y por cuáles se ordenan los productos.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// Las seis columnas, numeradas del 1 al 6 como las numeran los ajustes (campo1..campo6).
inline const std::array<std::string, 6> columnas_salida = {"codigo", "nombre",  "grupo",
                                                           "precio", "dispone", "pedido"};
inline constexpr int columna_codigo = 1;
inline constexpr int columna_dispone = 5;

// campo1..campo6 del registro de xsistema (0 donde estén vacíos o no haya registro). Abre
// la tabla con el abridor y la cierra si no estaba abierta. Lanza Error si no abre.
std::array<int, 6> leer_campos_columnas(Sesion& s);

// Los números de columna de A en adelante: el de campo1, el de campo2... Uno vacío (0)
// toma su posición, como hace la ventana de ajustes; sin existencia se quita `dispone`
// dondequiera que esté. Lanza Error si los seis no son del 1 al 6 sin repetir.
std::vector<int> orden_columnas(const std::array<int, 6>& campos, bool mostrar_existencia);

// Las cuatro entradas de la lista "Orden de los Productos" de la ventana, en su orden.
inline const std::array<std::string, 4> ordenes_hoja = {"GRUPO + NOMBRE", "GRUPO + CODIGO",
                                                        "NOMBRE", "CODIGO"};
// La entrada de esa lista que es `pedido` sin distinguir mayúsculas ni blancos ("grupo+codigo"
// da "GRUPO + CODIGO"); nullopt si no es ninguna.
std::optional<std::string> orden_hoja(std::string_view pedido);

// El texto de orden de la ventana ("GRUPO + NOMBRE"): cada "+" hace de "," y cada parte
// nombra una columna de salida01. Devuelve las posiciones (desde 0) en `columnas`. Lanza
// Error si una parte no es una de las columnas presentes.
std::vector<size_t> claves_de_orden(std::string_view orden, const std::vector<int>& columnas);

}  // namespace veldra::nucleo
