/*
 * Looks up the session user's record for a window and turns it into a yes or no plus four global
 * permission flags. The table is open only during the call, and the flags are written only when
 * access is granted.
 */
#include "nucleo/herramientas/negadas.h"

#include <optional>

#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

const std::string alias_negadas = "negadas";

// Cierra el alias al salir, también si la lectura lanza.
struct CierreAlias {
    Sesion& s;
    ~CierreAlias() { f_cerrar(s, alias_negadas); }
};

// A column the table lacks, or a value that is not logical, reads as false.
bool logico(const tablas::Tabla& t, const tablas::Registro& r, const char* campo) {
    const int i = t.indice(campo);
    if (i < 0) return false;
    const tablas::Valor v = r.valor(i);
    return v.es_logico() && v.logico();
}

std::string texto(const tablas::Registro& r, int i) {
    const tablas::Valor v = r.valor(i);
    return v.es_texto() ? v.texto() : std::string();
}

}  // namespace

bool f_negada(Sesion& s, const std::string& ventana) {
    if (!abrir(s, "negadas", "", alias_negadas)) return true;
    // Declared after the successful opening, so the alias is closed on each later exit.
    CierreAlias cierre{s};
    auto& t = s.areas.tabla(alias_negadas);
    const int i_usuario = t.indice_obligatorio("usuario");
    const int i_ventana = t.indice_obligatorio("ventana");
    const std::string usuario = ajustar(s.g.c_usuario, ancho_negadas);
    const std::string nombre = ajustar(ventana, ancho_negadas);

    struct Permisos {
        bool sinacceso, nocrear, noeditar, noborrar, noreportes;
    };
    std::optional<Permisos> hallado;
    t.recorrer([&](const tablas::Registro& r) {
        // Both sides pass through the same width adjustment, so padding does not affect the match.
        if (ajustar(texto(r, i_usuario), ancho_negadas) != usuario ||
            ajustar(texto(r, i_ventana), ancho_negadas) != nombre)
            return true;
        hallado =
            Permisos{logico(t, r, "sinacceso"), logico(t, r, "nocrear"), logico(t, r, "noeditar"),
                     logico(t, r, "noborrar"), logico(t, r, "noreportes")};
        // Stops at the first match; a duplicate further on has no effect.
        return false;
    });
    // Leaves before the assignments, so a denied window keeps the flags of the previous one.
    if (hallado && hallado->sinacceso) return true;
    s.g.c__nocrear = hallado && hallado->nocrear;
    s.g.c__noeditar = hallado && hallado->noeditar;
    s.g.c__noborrar = hallado && hallado->noborrar;
    s.g.c__noreportes = hallado && hallado->noreportes;
    return false;
}

}  // namespace veldra::nucleo
