/*
 * Pure functions that keep nothing between calls: the caller holds the current porfondo, position
 * or height and feeds back what it got. An empty optional, or termina set to true, tells it to
 * stop. Only paso_cortina throws on bad input.
 */
#include "nucleo/controles/menu_reglas.h"

#include <algorithm>
#include <cstdio>

#include "tablas/error.h"

namespace veldra::nucleo {

EstadoMenu estado_menu_inicial() {
    return {"Verificando Conexión con el Sistema VELDRA\nUn momento por favor...", true, true,
            true};
}

EstadoMenu estado_menu(bool existe) {
    if (existe) return {"Sistema VeldraNet Conectado\nPuede crear Pedidos", true, true, true};
    return {"Conectar la Carpeta de VELDRA\npor favor...", false, false, true};
}

int modo_cortina(int segundo_del_dia) {
    const int m = segundo_del_dia % clases_cortina;
    // The remainder takes the sign of the dividend, so -1 gives -1 and is lifted to 6; the result
    // stays in the range paso_cortina accepts.
    return m < 0 ? m + clases_cortina : m;
}

PasoCortina paso_cortina(int porfondo, int modo, int ancho, int alto) {
    if (modo < 0 || modo >= clases_cortina)
        throw Error(CodigoError::argumento_invalido,
                    "Clase de animación de la cortina fuera de 0 a 6: " + std::to_string(modo),
                    "paso_cortina");
    PasoCortina p;
    p.porfondo = porfondo - porfondo_paso;
    p.rect = {0, 0, ancho, alto};
    // Starting from 95, the eighth step reaches 15 and ends here, with rect still covering the
    // whole window.
    if (p.porfondo <= porfondo_final) {
        p.termina = true;
        if (modo >= 2) p.color = Rgb{255, 255, 255};
        return p;
    }
    if (modo == 0) {
        // Multiply first: p.porfondo / 100 alone would truncate to 0. A height of 600 at 85 gives
        // 510, with arriba 45.
        p.rect.alto = alto * p.porfondo / 100;
        p.rect.arriba = (alto - p.rect.alto) / 2;
    } else if (modo == 1) {
        p.rect.ancho = ancho * p.porfondo / 100;
        p.rect.izquierda = (ancho - p.rect.ancho) / 2;
    } else {
        const int falta = 100 - p.porfondo;
        p.color = Rgb{255 * falta / 100, 128 + 127 * falta / 100, 255};
    }
    return p;
}

Rectangulo panel_visible(int ancho_ventana, int alto_ventana, int ancho_panel, int alto_panel) {
    return {ancho_ventana - ancho_panel, alto_ventana - alto_panel, ancho_panel, alto_panel};
}

std::optional<int> paso_panel(int izquierda, int ancho_ventana) {
    if (izquierda >= ancho_ventana) return std::nullopt;
    return izquierda + paso_panel_px;
}

std::string hora_corta(int hora, int minuto) {
    int h = hora % 12;
    if (h == 0) h = 12;
    char b[8];
    std::snprintf(b, sizeof b, "%02d:%02d", h, minuto);
    return b;
}

std::optional<int> crecer_boton_salir(int alto) {
    if (alto >= alto_boton_salir) return std::nullopt;
    // From 70 up the sixth truncates to 0, so without the minimum the growth would stall there.
    // The gap is at least 1 here, so no step passes 75.
    return alto + std::max(1, (alto_boton_salir - alto) / 6);
}

}  // namespace veldra::nucleo
