#pragma once

// Los archivos de VeldraNet: el archivo de empresas (una tabla dBase llamada vdcom.veldra,
// en la ruta del ajuste archifis), la carpeta de cada empresa y las rutas de sus tablas.

#include <string>
#include <string_view>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

inline constexpr const char* nombre_archivo_empresas = "vdcom.veldra";

struct EmpresaVeldra {
    int posicion = 0;     // desde 1, en el orden del archivo, contando solo los registros vivos
    std::string empresa;  // el nombre, sin blancos alrededor
    std::string carpeta;  // la carpeta de sus tablas, acabada en '/'
};

// La carpeta del archivo de empresas: su ruta hasta el último separador ('/' o '\'),
// incluido, con '/' por separador; "" si la ruta no tiene carpeta.
std::string carpeta_veldranet(std::string_view archifis);
// La carpeta de una empresa: la del archivo de empresas, `camino` sin blancos alrededor y
// un '/' (que no se repite si `camino` ya acaba en separador o está vacío).
std::string carpeta_empresa(std::string_view archifis, std::string_view camino);
// La ruta de una tabla de la carpeta, tal como está en disco si existe (sin distinguir
// mayúsculas); si no existe, la pedida. Al nombre sin extensión se le añade ".dbf".
std::string ruta_tabla(std::string_view carpeta, std::string_view nombre);
// vdcambio, que está junto al archivo de empresas.
std::string ruta_cambio(std::string_view archifis);

// Las empresas del archivo, en su orden, sin los registros borrados. Lanza Error si el
// archivo no existe o no tiene los campos empresa y camino.
std::vector<EmpresaVeldra> leer_empresas(const std::string& archifis);
// La empresa pedida: "" es la primera; un número, su posición (o, si no hay tantas, el
// nombre que sea ese número); otro texto, el nombre sin distinguir mayúsculas ni blancos
// alrededor. Lanza Error si no existe.
const EmpresaVeldra& elegir_empresa(const std::vector<EmpresaVeldra>& empresas,
                                    std::string_view pedida);

// Con los ajustes de la sesión. Un c_archifis relativo se toma desde la carpeta de trabajo;
// uno vacío es un Error que pide indicarlo en las opciones.
std::string ruta_archivo_empresas(const Sesion& s);
std::vector<EmpresaVeldra> empresas_veldranet(const Sesion& s);
// Lo que piden las órdenes con "--empresa E" (posición o nombre; "" la primera).
EmpresaVeldra empresa_pedida(const Sesion& s, std::string_view pedida);

}  // namespace veldra::nucleo
