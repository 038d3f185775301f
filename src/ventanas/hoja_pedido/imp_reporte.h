#pragma once

// La impresión del catálogo digital: la vista previa del informe `xformato1` sobre la tabla
// de trabajo `salida01`, con el título `xtitulo1`, como lo dejó la generación de la hoja.

#include <QString>

namespace veldra::ventanas {

// Lee las variables globales del contexto (xtitulo1, xformato1, xcondicion1, swseleimpre);
// no devuelve nada. Pone antes la coma decimal y el punto de miles para el resto de la
// ejecución. Un fallo llega al usuario como cualquier error de una ventana.
void imp_reporte();

// Con `abrir`, abre la vista previa del formato sobre los registros de salida01 que cumplen
// la condición y espera a que se cierre; sin él, cierra la que haya abierta. Lanza Error si
// el formato no existe o la tabla de trabajo no sirve.
void repwindow(bool abrir, const QString& titulo = {}, const QString& formato = {},
               const QString& condicion = {});

}  // namespace veldra::ventanas
