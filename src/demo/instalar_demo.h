#pragma once

// La orden "demo" entera, sin la línea de órdenes: los datos de VeldraNet de demostración
// creados y el programa apuntando a ellos, con la empresa y la clave inicial de la
// demostración, como los deja la orden "instalar".

#include <string>

#include "demo/datos_demo.h"
#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// La clave inicial de los datos de demostración. Está a la vista a propósito (la imprime la
// orden "demo" y la cuenta el README); como toda clave, solo se guarda su resumen.
inline constexpr const char* clave_demo = "DEMO";

struct DemoInstalada {
    ResumenDemo datos;
    std::string archifis_anterior;  // a qué apuntaban antes los ajustes ("" si a nada)
    // La clave inicial solo vale para el usuario inicial, que se crea con la tabla de
    // usuarios vacía.
    bool habia_usuarios = false;
};

// Crea los datos en `destino` (vacío: veldranet-demo dentro de la carpeta de la aplicación)
// y cambia los ajustes, la empresa del programa y la clave inicial. Lanza Error, sin tocar
// nada, si la carpeta tiene archivos y no se pidió forzar o si la ruta del archivo de
// empresas no cabe en los ajustes; y si la creación falla.
DemoInstalada instalar_demo(Sesion& s, const std::string& destino, const OpcionesDemo& op);

}  // namespace veldra::nucleo
