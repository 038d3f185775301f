#pragma once

// La impresión del catálogo digital: la vista previa del informe `xformato1` sobre la tabla
// de trabajo `salida01`, con el título `xtitulo1`, como lo dejó la generación de la hoja.

namespace veldra::ventanas {

// Lee las variables globales del contexto; no devuelve nada. Un fallo llega al usuario
// como cualquier error de una ventana.
void imp_reporte();

}  // namespace veldra::ventanas
