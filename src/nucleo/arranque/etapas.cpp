/*
 * Moves startup along by la_etapa, which tic only reads: while the caller leaves it at carga or
 * ingreso, each tic asks for the same window again. The final result comes from al_cerrar.
 */
#include "nucleo/arranque/etapas.h"

#include <filesystem>

#include "nucleo/ingreso/ingreso.h"

namespace veldra::nucleo {

PasoActivador Activador::tic() {
    const int e = s_.g.la_etapa;
    if (e == etapa::carga) {
        c_automatico_ = existe_marcador_automatico(s_);
        return PasoActivador::abrir_carga;
    }
    if (e == etapa::ingreso) return PasoActivador::abrir_seguridad;
    if (e >= etapa::menu) return PasoActivador::cerrar;
    return PasoActivador::nada;
}

void Activador::tras_ingreso(bool entro) {
    if (entro) {
        s_.g.la_etapa = etapa::menu;
        return;
    }
    s_.g.swsalida = true;
    s_.g.la_etapa = etapa::salida;
}

FinArranque Activador::al_cerrar() {
    if (s_.g.la_etapa == etapa::menu && !s_.g.swsalida) return FinArranque::menu;
    s_.g.swsalida = true;
    return FinArranque::salida;
}

bool existe_marcador_automatico(const Sesion& s) {
    std::error_code ec;
    // With the error code, a failed check counts as no marker instead of throwing.
    return std::filesystem::is_regular_file(s.en_trabajo(archivo_entrada_automatica), ec);
}

bool Barras::tic() {
    bool sigue = false;
    const int n = static_cast<int>(izquierda.size());
    for (int i = 1; i <= n; ++i) {
        if (i < letoca) continue;
        int& x = izquierda[static_cast<size_t>(i - 1)];
        if (x < tope) {
            x += paso;
            sigue = true;
        } else {
            // The loop compares against the new value at once. With {400, 0}, letoca becomes 2 and
            // bar 2 still advances to 40 in this tic.
            ++letoca;
        }
    }
    return sigue;
}

}  // namespace veldra::nucleo
