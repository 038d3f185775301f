#pragma once

// Las reglas sin ventana del menú principal y de la ventana de salida: qué dice el estado de
// la conexión y qué botones deja usar, la cortina del foco y sus siete clases de animación,
// el deslizamiento del panel de fecha y hora, el reloj corto y el crecer del botón de salir.

#include <optional>
#include <string>

#include "nucleo/controles/disposicion.h"

namespace veldra::nucleo {

// El estado del menú frente al archivo de empresas del otro sistema.
struct EstadoMenu {
    std::string estatus;  // dos líneas separadas por "\n"
    bool generar = true;
    bool pedido = true;
    bool opciones = true;  // siempre: con ella el usuario apunta a la carpeta del sistema
    bool operator==(const EstadoMenu&) const = default;
};

// Antes del primer latido del temporizador: verificando, con los botones habilitados.
EstadoMenu estado_menu_inicial();
// En cada latido: `generar` y `pedido` exactamente cuando el archivo existe.
EstadoMenu estado_menu(bool existe_archivo_empresas);

// La cortina del foco.
constexpr int porfondo_inicial = 95;
constexpr int porfondo_paso = 10;
constexpr int porfondo_final = 15;  // a este o menos la animación termina
constexpr int clases_cortina = 7;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Un paso de la animación.
struct PasoCortina {
    int porfondo = 0;  // el valor tras el paso
    bool termina = false;
    Rectangulo rect;           // dónde se dibuja la cortina (la ventana entera si no cambia)
    std::optional<Rgb> color;  // el color nuevo (clases 2 a 6); nada si se queda el suyo
    bool operator==(const PasoCortina&) const = default;
};

// La clase de animación que toca al recuperar el foco: el segundo del día módulo 7.
int modo_cortina(int segundo_del_dia);
// Baja `porfondo` en 10 y dice cómo queda la cortina sobre una ventana de ese tamaño:
// 0 encoge el alto al porcentaje, centrado en vertical; 1 el ancho, centrado en horizontal;
// 2 a 6 dejan el tamaño y cambian el color de azul claro hacia blanco. Al llegar a 15 o
// menos termina (2 a 6 acaban en blanco). Un modo fuera de 0…6 es un error.
PasoCortina paso_cortina(int porfondo, int modo, int ancho_ventana, int alto_ventana);

// El panel de fecha y hora: dónde aparece (abajo a la derecha, a su tamaño recordado) y su
// siguiente posición al irse (55 px a la derecha cada paso; nada cuando su borde izquierdo
// ya llegó al borde derecho de la ventana).
constexpr int paso_panel_px = 55;
Rectangulo panel_visible(int ancho_ventana, int alto_ventana, int ancho_panel, int alto_panel);
std::optional<int> paso_panel(int izquierda, int ancho_ventana);

// El reloj corto: horas y minutos de 12 horas con cero delante, sin am/pm ("02:50").
std::string hora_corta(int hora, int minuto);

// El botón "Si, Salir del Sistema": cada 10 ms sube un sexto de lo que le falta hasta 75
// px, al menos 1 px; nada cuando ya mide 75 o más (el temporizador se para).
constexpr int alto_boton_salir = 75;
std::optional<int> crecer_boton_salir(int alto);

}  // namespace veldra::nucleo
