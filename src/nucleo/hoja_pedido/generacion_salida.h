#pragma once

// La tabla de trabajo salida01: los productos que pasan el filtro, con las columnas de la
// hoja de pedido en el orden de los ajustes, ordenados como pide la ventana.

#include <memory>
#include <string>
#include <vector>

#include "nucleo/comun/interfaz.h"
#include "nucleo/hoja_pedido/generacion_filtro.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

struct DisenoSalida {
    std::vector<int> columnas;  // números de columna (1 a 6), de A en adelante
    int precio = 1;             // 1 a 4: precio_a a precio_d
    std::vector<size_t> orden;  // posiciones en `columnas`, de la clave principal a la última
};

// Los campos de salida01: codigo es texto de un carácter más que codart (el apóstrofo);
// nombre, grupo, precio y dispone conservan tipo, ancho y decimales de nomart, grupo, el
// precio elegido y existe_act; pedido es N(14,2), como toma una tabla nueva el número 0.
std::vector<tablas::DefinicionCampo> campos_salida(const tablas::Tabla& inventario,
                                                   const DisenoSalida& diseno);

// Recorre el inventario, ordena lo que pasa el filtro (de menor a mayor, los textos por sus
// códigos de carácter; a igual clave, en el orden del inventario) y lo escribe en una tabla
// nueva en `ruta`, que no debe existir. La deja abierta en exclusiva. Informa el avance del
// recorrido por `interfaz` cuando el inventario es grande.
std::unique_ptr<tablas::Tabla> crear_salida01(tablas::Tabla& inventario,
                                              const FiltroProductos& filtro,
                                              const DisenoSalida& diseno, const std::string& ruta,
                                              Interfaz& interfaz);

// Cada cuántos registros se informa el avance; un trabajo más corto no lo informa.
inline constexpr long paso_progreso = 1000;

}  // namespace veldra::nucleo
