/*
 * Settles which columns the order sheet has and how its products are sorted. Six numbers read from
 * xsistema are checked and reduced to a list of columns, and a sort text is then turned into
 * positions within that list, so the columns must be known before the sort keys. Matching a typed
 * order against the fixed entries is independent of both.
 */
#include "nucleo/hoja_pedido/generacion_columnas.h"

#include <cmath>

#include "expresion/texto_utf8.h"
#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/inicio.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

std::string sin_blancos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != ' ' && c != '\t') r += c;
    return mayusculas(r);
}

}  // namespace

std::optional<std::string> orden_hoja(std::string_view pedido) {
    for (const auto& o : ordenes_hoja)
        if (sin_blancos(pedido) == sin_blancos(o)) return o;
    return std::nullopt;
}

std::array<int, 6> leer_campos_columnas(Sesion& s) {
    // Noted before opening, since afterwards nothing tells whether the caller already had the
    // table open.
    bool estaba_abierta = s.areas.abierta("xsistema");
    std::string seleccionado = s.areas.seleccionado();
    if (!abrir(s, "xsistema"))
        throw Error(CodigoError::archivo_inexistente,
                    "No se pudo abrir la tabla de ajustes xsistema.");
    // Starts at zero, so a missing record or a null field reads as empty and orden_columnas later
    // fills in the position.
    std::array<int, 6> campos{};
    auto& t = s.areas.tabla("xsistema");
    if (auto r = primer_registro(t)) {
        auto reg = t.leer(*r);
        for (size_t k = 0; k < campos.size(); ++k) {
            tablas::Valor v = reg.valor(t.indice_obligatorio("campo" + std::to_string(k + 1)));
            // Converting a non-finite number to int is undefined, so such a value also stays 0.
            if (v.es_numero() && std::isfinite(v.numero())) campos[k] = int(v.numero());
        }
    }
    // Quien ya la tenía abierta (la ventana de ajustes) la sigue teniendo.
    if (!estaba_abierta) f_cerrar(s, "xsistema");
    if (!seleccionado.empty() && s.areas.abierta(seleccionado)) s.areas.seleccionar(seleccionado);
    return campos;
}

std::vector<int> orden_columnas(const std::array<int, 6>& campos, bool mostrar_existencia) {
    std::vector<int> columnas;
    std::array<bool, 7> vista{};
    for (size_t k = 0; k < campos.size(); ++k) {
        // For example, 3,0,1,4,5,6 becomes 3,2,1,4,5,6, while 2,0,1,4,5,6 throws because the empty
        // second place repeats 2.
        int n = campos[k] == 0 ? int(k) + 1 : campos[k];
        // The range is tested first, which keeps the index into vista within bounds.
        if (n < 1 || n > 6 || vista[size_t(n)])
            throw Error(CodigoError::argumento_invalido,
                        "Las columnas de la hoja de pedido (campo1 a campo6 de xsistema) deben "
                        "ser los números del 1 al 6 sin repetir; revíselas en las opciones.");
        vista[size_t(n)] = true;
        // A hidden dispone still counts as used, and later columns move left: 1 to 6 becomes
        // 1,2,3,4,6.
        if (n != columna_dispone || mostrar_existencia) columnas.push_back(n);
    }
    return columnas;
}

std::vector<size_t> claves_de_orden(std::string_view orden, const std::vector<int>& columnas) {
    std::vector<size_t> claves;
    size_t i = 0;
    while (i <= orden.size()) {
        size_t fin = orden.find_first_of("+,", i);
        if (fin == std::string_view::npos) fin = orden.size();
        std::string parte = expresion::minusculas_ascii(recortar(orden.substr(i, fin - i)));
        i = fin + 1;
        if (parte.empty()) continue;
        size_t k = 0;
        while (k < columnas.size() && columnas_salida[size_t(columnas[k] - 1)] != parte)
            ++k;
        if (k == columnas.size())
            throw Error(CodigoError::campo_inexistente,
                        "El orden «" + std::string(orden) + "» nombra «" + parte +
                            "», que no es una columna de la hoja de pedido.");
        // With columns 3,2,1,4,6, "GRUPO + NOMBRE" gives 0,1; a blank text gives no keys.
        claves.push_back(k);
    }
    return claves;
}

}  // namespace veldra::nucleo
