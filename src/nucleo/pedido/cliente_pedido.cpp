/*
 * Checks that an order's customer exists in the company's table and meets the condition from the
 * settings, then returns the code padded to the field width. The condition is compiled against the
 * open table, the customer is looked up by scanning, and the condition is evaluated on that one
 * record. Each failure throws with its own message, so a returned code has passed both checks.
 */
#include "nucleo/pedido/cliente_pedido.h"

#include <optional>

#include "expresion/expresion.h"
#include "nucleo/comun/texto.h"
#include "nucleo/sesion/condicion_clientes.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

std::string cliente_del_pedido(Sesion& s, const std::string& carpeta_empresa,
                               const std::string& pedido, const std::string& empresa) {
    tablas::OpcionesApertura op;
    op.solo_lectura = true;
    auto t = tablas::Tabla::abrir(ruta_tabla(carpeta_empresa, "vdctacli"), op);
    int codcli = t->indice_obligatorio("codcli");
    size_t ancho = size_t(t->campos()[size_t(codcli)].ancho);
    expresion::Ambito ambito(*t, "archi0");
    // Lets the condition use the session's variables as well as the table's fields.
    ambito.con_variables(&s.variables());
    expresion::OpcionesExpresion oe;
    oe.comparacion = expresion::Comparacion::consulta;
    // Compiled before the scan, so a malformed condition fails even when the customer doesn't
    // exist.
    auto condicion =
        expresion::Expresion::compilar_condicion(condicion_clientes(s.g.c_filtro), ambito, oe);
    std::string buscado(recortar(pedido));
    // Three states: no value means the customer wasn't found, false that the condition rejected
    // it, true that it is valid.
    std::optional<bool> cumple;
    t->recorrer([&](const tablas::Registro& r) {
        tablas::Valor v = r.valor(codcli);
        // The code must match exactly, including case; only trailing blanks in the stored value
        // are ignored.
        if (!v.es_texto() || recortar_derecha(v.texto()) != buscado) return true;
        try {
            cumple = condicion.cumple(r);
        } catch (const Error& e) {
            // Quien lo lee debe saber que la condición es la de los ajustes, no la hoja.
            throw Error(e.codigo(), "La condición de clientes de los ajustes («" +
                                        condicion_clientes(s.g.c_filtro) +
                                        "») no se puede evaluar con el cliente " + buscado + ": " +
                                        e.what());
        }
        return false;
    });
    if (!cumple)
        throw Error(CodigoError::argumento_invalido,
                    "El cliente " + buscado + " no existe en la empresa " + empresa + ".");
    if (!*cumple)
        throw Error(CodigoError::argumento_invalido,
                    "El cliente " + buscado +
                        " no cumple la condición para los clientes "
                        "de los ajustes.");
    // With a field of 6, "A12" comes back as "A12" and three blanks.
    return ajustar(buscado, ancho);
}

}  // namespace veldra::nucleo
