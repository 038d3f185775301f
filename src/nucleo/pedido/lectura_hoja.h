#pragma once

// cargaexcel: copia las filas de una hoja devuelta (.xlsx, .xls u .ods) a una tabla de trabajo
// nueva, "tabla" y los segundos desde la medianoche, en la carpeta de trabajo.

#include <memory>
#include <string>
#include <string_view>

#include "nucleo/sesion/sesion.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

// El aviso de todo fallo de la lectura, con el título c_aviso1.
inline constexpr std::string_view aviso_fallo_lectura =
    "Verifique la Instalación de Excel. Tengo problemas con el archivo origen...";
// Lo que ve el usuario mientras se leen las filas (el «qué» del progreso).
inline constexpr std::string_view progreso_lectura = "Obteniendo Datos de la Hoja de Cálculo.";

// Si el nombre acaba en XLS, XLSX u ODS, en mayúsculas o minúsculas: sus tres o cuatro
// últimos caracteres, sin exigir el punto ("pedidoxls" vale; "pedido.xlsm" no). Las hojas de
// LibreOffice (ODS) se aceptan como las de Excel.
bool extension_de_hoja(std::string_view nombre);

struct CargaHoja {
    // Lo que devuelve cargaexcel: la ruta de la tabla llena (acabada en ".dbf"); "" si no se
    // llegó a crear la tabla; la ruta sin ".dbf" si falló después de crearla.
    std::string resultado;
    // Por qué la tabla no quedó llena, con el mensaje del lector o el nuestro (que nombra el
    // archivo y la celda); "" si quedó llena.
    std::string causa;
    // La tabla llena, todavía abierta en exclusiva (nullptr si no quedó llena). Mientras siga
    // abierta nadie reemplaza el archivo; quien la usa la toma de aquí en vez de volver a
    // abrirla por su ruta, que al cerrarla puede pasar a ser de otro.
    std::unique_ptr<tablas::Tabla> tabla;
};

// Lee la hoja activa del archivo a la tabla de trabajo: REGISTRO N(10,0) con la fila de la
// hoja y una columna por cada una que se lee (lectura_hoja_columnas.h), un registro por fila
// desde la 2 hasta la última del rango usado, también las que están en blanco. El progreso va
// de 0 a 100 por s.interfaz.progreso.
//
// Varios procesos pueden leer hojas a la vez en la misma carpeta: la tabla se crea sin pisar
// nunca la de un proceso vivo. Si "tabla" + segundos la tiene abierta otro, se toma el número
// siguiente libre; el archivo que dejó un proceso que ya no la tiene abierta se reemplaza.
// Las filas van a la tabla a medida que se leen, sin guardar la hoja entera (si sus celdas no
// vienen en orden, se lee entera y se ordena). La tabla se rechaza si mediría más que el tope
// de lo descomprimido del lector (LimitesLectura::total_descomprimido: filas por el ancho de
// las columnas leídas): se deja de escribir en cuanto las filas leídas pasarían de él.
//
// Un fallo (el archivo no se abre o no es una hoja, un encabezado que no sirve, una celda que
// no cabe) se avisa con aviso_fallo_lectura y deja la causa, y no deja tabla a medias: la que
// se estaba llenando se borra. Si hay varios, el que se ve es el primero de este orden: el
// del archivo, el de los encabezados, el del tope de la tabla, el de crearla y el de la primera
// celda que no cabe. Una hoja sin columnas que leer da
// resultado "" con su causa, pero sin ese aviso. Un nombre sin extensión XLS, XLSX u ODS da "" al
// momento.
CargaHoja cargaexcel(Sesion& s, const std::string& archivo);
// Lo mismo con el momento de la lectura dado en segundos desde la medianoche.
CargaHoja cargaexcel(Sesion& s, const std::string& archivo, long segundos);
// Lo mismo, con el progreso a `avance` en vez de a s.interfaz: la ventana que lee mueve su
// propia barra mientras los avisos siguen yendo a quien habla con el usuario.
CargaHoja cargaexcel(Sesion& s, const std::string& archivo, long segundos, Interfaz& avance);

}  // namespace veldra::nucleo
