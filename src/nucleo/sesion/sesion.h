#pragma once

// Todo lo que una ejecución comparte: las variables globales, las áreas de trabajo con
// las tablas abiertas, quien habla con el usuario y dónde están los recursos instalados.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "nucleo/comun/interfaz.h"
#include "nucleo/sesion/globales.h"
#include "nucleo/sesion/uso_carpeta.h"
#include "nucleo/sesion/variables_programa.h"
#include "tablas/areas_trabajo.h"
#include "tablas/fecha.h"

namespace veldra::nucleo {

// El comportamiento que fija el entorno para toda la ejecución.
struct Entorno {
    std::string separador_miles = ",";
    std::string punto_decimal = ".";
    bool fechas_dia_mes_anio = true;    // 31/12/2024
    std::string separador_fecha = "/";  // "." desde que se abre el calendario
    bool reloj_12_horas = true;
    bool borrados_ocultos = true;    // el motor nunca los recorre
    bool comparacion_exacta = true;  // fuera de las consultas
};

struct Sesion {
    Sesion(Interfaz& interfaz, std::string carpeta_aplicacion,
           std::vector<std::string> carpetas_instaladas = {});
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    Globales g;
    Entorno entorno;
    // Las variables que leen las condiciones (sobre g).
    const expresion::Variables& variables() const { return variables_; }
    tablas::AreasTrabajo areas;
    Interfaz& interfaz;
    // Donde se instaló el programa (origen, plantilla, IMAGEN...), tras la carpeta de la
    // aplicación, que se mira primero.
    std::vector<std::string> carpetas_instaladas;

    // Ruta de un recurso ("origen", "plantilla/pedidox.xlsx"): la primera que exista
    // entre la carpeta de la aplicación y las instaladas; "" si no está en ninguna.
    std::string recurso(const std::string& nombre) const;
    // Una ruta relativa se toma desde la carpeta de trabajo, que es la de la aplicación.
    std::string en_trabajo(const std::string& ruta) const;

    // La carpeta de la aplicación no se puede escribir (de otro usuario, o montada de solo
    // lectura): las tablas propias se abren solo para leer y el arranque no repara ni rehace
    // nada en ella.
    bool carpeta_solo_lectura = false;
    // Cuánto se espera una tabla propia que otro proceso del programa tiene abierta (en
    // exclusiva, o compartida cuando se pide en exclusiva), y el arranque de otro proceso.
    std::chrono::milliseconds espera_tablas_propias{10000};
    // El bloqueo que dice a los demás procesos que este vive en la carpeta (uso_carpeta.h).
    UsoCarpeta uso_carpeta;

    // El reloj de la ejecución, en hora local: la fecha y la hora de los pedidos, el nombre
    // de las listas y de las tablas de trabajo. Las pruebas lo cambian por uno fijo.
    std::function<tablas::FechaHora()> reloj = tablas::ahora_local;
    tablas::FechaHora ahora() const { return reloj(); }

  private:
    VariablesPrograma variables_{g};
};

// Une una carpeta y un nombre con un único '/'.
std::string unir_ruta(const std::string& carpeta, const std::string& nombre);

}  // namespace veldra::nucleo
