#pragma once

// Los módulos de la familia a los que salta el menú de cambio y lo que hace el menú al
// cerrarse. Los módulos no son de este programa: aquí solo están sus nombres de ventana.

#include <string>
#include <string_view>
#include <vector>

namespace veldra::nucleo {

struct ModuloCambio {
    char tecla;           // '1' … '5', 'A': su tecla de acceso
    std::string rotulo;   // lo que dice el botón
    std::string ventana;  // la ventana del módulo, en minúsculas
    bool tabla;           // del grupo "Tablas" (si no, de "Módulos")
};

// Ventas, almacén, compras, retenciones, bancos y la tabla de cambio, en su orden.
const std::vector<ModuloCambio>& modulos_cambio();

// ¿Está `ventana` (sin distinguir mayúsculas) dentro de c_ventanas? Es una prueba de
// contención sobre todo el texto, como la que hace la barra al anotar.
bool ventana_dejada(std::string_view c_ventanas, std::string_view ventana);

// El nombre de ventana en minúsculas (ASCII: los nombres de ventana no llevan acentos).
std::string minusculas_ventana(std::string_view nombre);

enum class AlCerrarCambio {
    volver_al_origen,  // sin módulo elegido: la ventana de origen vuelve al frente
    traer_ventana,     // el módulo ya estaba abierto y su ventana existe: se trae
    abrir_modulo,      // hay que abrir la ventana del módulo
};

// Lo que se hace al cerrar el menú con `xmodulo` elegido (vacío: ninguno), según lo que
// dice c_ventanas y si existe una ventana con ese nombre.
AlCerrarCambio al_cerrar_cambio(std::string_view xmodulo, std::string_view c_ventanas,
                                bool existe_ventana);

}  // namespace veldra::nucleo
