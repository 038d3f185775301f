/*
 * Holds the fixed list of modules offered by the change menu and decides, from the chosen name and
 * the text of noted windows, what follows when it closes.
 */
#include "nucleo/herramientas/negadas_modulos.h"

#include "nucleo/comun/texto.h"

namespace veldra::nucleo {

const std::vector<ModuloCambio>& modulos_cambio() {
    static const std::vector<ModuloCambio> m = {
        {'1', "1. Ventas", "menu_ventas", false},
        {'2', "2. Almacén", "menu_almacen", false},
        {'3', "3. Compras", "menu_compras", false},
        {'4', "4. Retenciones", "menu_retenciones", false},
        {'5', "5. Bancos", "menu_bancos", false},
        {'A', "A. Tabla de Cambio", "tabla_cambio", true},
    };
    return m;
}

bool ventana_dejada(std::string_view c_ventanas, std::string_view ventana) {
    // Searching for an empty text succeeds at position 0, so it would count as present.
    if (ventana.empty()) return false;
    return mayusculas(c_ventanas).find(mayusculas(ventana)) != std::string::npos;
}

std::string minusculas_ventana(std::string_view nombre) {
    std::string r(nombre);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

AlCerrarCambio al_cerrar_cambio(std::string_view xmodulo, std::string_view c_ventanas,
                                bool existe_ventana) {
    if (xmodulo.empty()) return AlCerrarCambio::volver_al_origen;
    // Both tests are needed: a name still noted in c_ventanas without an existing window leads to
    // opening the module.
    if (ventana_dejada(c_ventanas, xmodulo) && existe_ventana) return AlCerrarCambio::traer_ventana;
    return AlCerrarCambio::abrir_modulo;
}

}  // namespace veldra::nucleo
