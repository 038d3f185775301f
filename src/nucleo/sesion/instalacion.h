#pragma once

// Los ajustes de la instalación, en instalacion.ini de la carpeta de la aplicación:
// líneas "clave = valor", comentarios con '#'. Ninguna contraseña va en el código: la
// inicial se guarda aquí como resumen (clave.h).

#include <map>
#include <string>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

struct AjustesInstalacion {
    std::map<std::string, std::string> valores;
    std::string valor(const std::string& clave) const;
};

// Lee el archivo; si no existe, ajustes vacíos. Una línea mal formada se ignora.
AjustesInstalacion leer_instalacion(const std::string& ruta);
// Cambia (o añade) claves conservando el resto del archivo, sus comentarios y su orden.
// Se escribe a un temporal y se renombra; el archivo queda con permisos 0600.
void guardar_instalacion(const std::string& ruta,
                         const std::map<std::string, std::string>& cambios);

// La ruta de instalacion.ini en la carpeta de la aplicación.
std::string ruta_instalacion(const Sesion& s);

// La clave inicial tal como se guarda su resumen: sin blancos alrededor y en mayúsculas.
// Lanza Error si no queda entre 1 y 10 caracteres.
std::string clave_inicial(const std::string& escrita);

// La empresa del programa (nombre y RIF en xcontrol) y el resumen de la clave inicial
// (ya normalizada) en instalacion.ini. false si xcontrol no abre (el abridor ya avisó).
bool instalar(Sesion& s, const std::string& empresa, const std::string& rif,
              const std::string& clave);

// Las claves que el programa conoce.
namespace clave_instalacion {
inline const std::string clave_inicial = "clave_inicial";  // resumen de la contraseña inicial
inline const std::string telefonos = "telefonos";
inline const std::string horario = "horario";
inline const std::string telegram = "telegram";
inline const std::string mensajeria = "mensajeria";  // el número de mensajería del soporte
inline const std::string web = "web";
inline const std::string correo = "correo";
inline const std::string rif_proveedor = "rif_proveedor";
inline const std::string web_manual = "web_manual";
inline const std::string rif_fabricante = "rif_fabricante";
}  // namespace clave_instalacion

}  // namespace veldra::nucleo
