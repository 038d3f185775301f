#pragma once

// Apertura de tablas: las propias del programa por nombre (reparándolas desde sus copias
// de origen), las del otro sistema por ruta y siempre compartidas, y el cierre por alias.

#include <chrono>
#include <string>

#include "nucleo/sesion/sesion.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

// Cómo se abre una tabla propia: como diga swexclusivo, o compartida siempre (el historial,
// que varios procesos del mismo puesto escriben a la vez).
enum class Apertura { segun_ajustes, compartida };

// Abre una tabla propia por su nombre; si falta, la copia antes de la carpeta `origen`.
// Con `etiqueta`, esa etiqueta de su índice pasa a ser el orden del alias (también si ya
// estaba abierto). Devuelve true con el alias abierto y seleccionado; false tras avisar al
// usuario (una etiqueta que no existe deja la tabla abierta con el orden que tenía).
// Si otro proceso la tiene abierta de un modo que choca con el pedido, la espera hasta
// s.espera_tablas_propias; agotada la espera lanza Error (archivo_en_uso) con la tabla.
// En una carpeta de solo lectura (s.carpeta_solo_lectura) la abre solo para leer.
bool abrir(Sesion& s, const std::string& nombre, const std::string& etiqueta = {},
           const std::string& alias = {}, Apertura modo = Apertura::segun_ajustes);
// Abre compartida la tabla de la ruta bajo el alias (cerrándolo antes si estaba abierto),
// sin cambiar la selección, esperando hasta `espera` un bloqueo de otro proceso. Un fallo
// lanza Error.
bool f_selecciona(Sesion& s, const std::string& ruta, const std::string& alias,
                  std::chrono::milliseconds espera = tablas::OpcionesApertura{}.espera_bloqueo);
// Cierra los alias de una lista separada por comas; ignora los que no están abiertos.
bool f_cerrar(Sesion& s, const std::string& lista);

}  // namespace veldra::nucleo
