/*
 * Lets conditions read program variables by name and fills the shared colours. Globales::variable
 * lowercases the name, finds its reader in a table built once, and applies that reader to its own
 * instance. The table holds no values, so one copy serves several Globales and a lookup returns
 * what the field holds at that moment.
 */
#include "nucleo/sesion/globales.h"

#include <functional>
#include <map>

namespace veldra::nucleo {

namespace {

using Lector = std::function<tablas::Valor(const Globales&)>;

// Keeps the pointer to member, not the value; T lets text, bool, int and Valor fields share one
// Lector type.
template <typename T>
Lector de(T Globales::*m) {
    return [m](const Globales& g) { return tablas::Valor(g.*m); };
}

// Las variables que una condición puede leer. Solo lectura: una condición no cambia nada.
const std::map<std::string, Lector>& lectores() {
    // Keys must be in lowercase, since variable lowercases what it is asked for.
    static const std::map<std::string, Lector> m = {
        {"verdad", de(&Globales::verdad)},
        {"falso", de(&Globales::falso)},
        {"nada", de(&Globales::nada)},
        {"mi_programa", de(&Globales::mi_programa)},
        {"mi_version", de(&Globales::mi_version)},
        {"c_aviso1", de(&Globales::c_aviso1)},
        {"la_etapa", de(&Globales::la_etapa)},
        {"swsalida", de(&Globales::swsalida)},
        {"swsalir", de(&Globales::swsalir)},
        {"c_usuario", de(&Globales::c_usuario)},
        {"c_negadas", de(&Globales::c_negadas)},
        {"c_limitado", de(&Globales::c_limitado)},
        {"c_archifis", de(&Globales::c_archifis)},
        {"c_mensa", de(&Globales::c_mensa)},
        {"c_cimagen", de(&Globales::c_cimagen)},
        {"c_img_compa", de(&Globales::c_img_compa)},
        {"c_filtro", de(&Globales::c_filtro)},
        {"zempresa", de(&Globales::zempresa)},
        {"mi_empresa", de(&Globales::mi_empresa)},
        {"zrif", de(&Globales::zrif)},
        {"mi_rif", de(&Globales::mi_rif)},
        {"c_iva1", de(&Globales::c_iva1)},
        {"c_iva2", de(&Globales::c_iva2)},
        {"c_iva3", de(&Globales::c_iva3)},
        {"c_iva4", de(&Globales::c_iva4)},
        {"c_tiempo", de(&Globales::c_tiempo)},
        {"c_otro", de(&Globales::c_otro)},
        {"c_sombra", de(&Globales::c_sombra)},
    };
    return m;
}

}  // namespace

std::optional<tablas::Valor> Globales::variable(std::string_view nombre) const {
    std::string k(nombre);
    // Only ASCII letters change: "C_IVA1" becomes "c_iva1", other bytes stay.
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    auto it = lectores().find(k);
    // Fields left out of the table, such as c_tf_lm, also end here; a listed field with a null
    // Valor does not.
    if (it == lectores().end()) return std::nullopt;
    return it->second(*this);
}

void f_colores(Globales& g) {
    g.cc_blanco = {255, 255, 255};
    g.cc_negro = {0, 0, 0};
    g.cc_gris = {212, 212, 212};
    g.cc_celeste = {128, 255, 255};
    g.cc_azul = {0, 0, 255};
    g.cc_turquesa = {0, 128, 192};
    g.cc_crema = {255, 255, 164};
    g.cc_foco = {0, 128, 255};
    g.cc_cemento = {95, 95, 95};
}

}  // namespace veldra::nucleo
