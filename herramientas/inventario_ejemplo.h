#pragma once

// Una tabla de inventario de ejemplo: código C15, nombre C50, grupo C4, cuatro precios
// N(12,2) y existencia N(10,2). La usan la orden de ejecución del README y los bancos.

#include <cstdint>
#include <string>
#include <vector>

#include "tablas/tabla.h"

namespace veldra::herramientas {

std::vector<tablas::DefinicionCampo> campos_inventario();
// La fila i (desde 0), siempre la misma para el mismo i.
tablas::Asignaciones fila_inventario(uint32_t i);
// Crea la tabla en `ruta` con `cantidad` productos; altas por lotes, sin fsync por alta.
void crear_inventario(const std::string& ruta, uint32_t cantidad);

}  // namespace veldra::herramientas
