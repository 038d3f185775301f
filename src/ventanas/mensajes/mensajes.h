#pragma once

// Las dos rutinas de mensajes del sistema: f_mmm (la ventana de aviso, mensaje02 o
// mensaje_amplio) y f_ooo (la ventana de opción, que pide confirmar una cosa y, si se le
// da una acción, la lleva a cabo).

#include <QString>
#include <QVariant>

#include "nucleo/controles/parametros_mensaje.h"

namespace veldra::ventanas {

inline const QString texto_por_omision = QStringLiteral("Verifique la información");

// `texto`: una cadena de etiquetas (<MENSAJE >, <TITULO >, <AUDIO >, <TAMA_LETRA >,
// <IZQUIERDA>) o un texto llano. `segundos`: se cierra sola pasado ese tiempo (0: no).
// Siempre true.
bool f_mmm(const QString& texto = texto_por_omision, double segundos = 0);

// La ventana de aviso que piden unos parámetros ya leídos (f_mmm lee los suyos de su
// cadena). Siempre true.
bool mostrar_mensaje(const nucleo::ParametrosMensaje& p);

// `accion`: "" o pasos separados por ">>" (ver nucleo/accion_opcion.h). Sin acción
// devuelve true o false (confirmó o no); con ella, 1 o 0 (se hizo entera, o no se
// confirmó o falló un paso).
QVariant f_ooo(const QString& pregunta, const QString& accion, const QString& boton);

}  // namespace veldra::ventanas
