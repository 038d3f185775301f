/*
 * Supplies the client filter and checks a new one by compiling it. inicio runs the stored text
 * through condicion_clientes to fill c_filtro, while validar_condicion_clientes returns nothing
 * and reports a bad condition by throwing. The check needs a client table; when none can be opened
 * it settles for a warning.
 */
#include "nucleo/sesion/condicion_clientes.h"

#include "expresion/expresion.h"
#include "nucleo/comun/texto.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"

#include <optional>

namespace veldra::nucleo {

std::string condicion_clientes(const std::string& de_los_ajustes) {
    return recortar(de_los_ajustes).empty() ? "verdad" : de_los_ajustes;
}

void validar_condicion_clientes(Sesion& s, const std::string& condicion) {
    // Any ">" counts, also in ">=" or inside quoted text: "saldo > 0" is refused here, while "0 <
    // saldo" goes on to be compiled.
    if (condicion.find('>') != std::string::npos)
        throw Error(CodigoError::argumento_invalido,
                    "La condición para los clientes no puede llevar el carácter \">\": escríbala "
                    "con \"<\" invirtiendo la comparación (por ejemplo 0 < saldo).");
    if (recortar(condicion).empty()) return;  // en blanco: todos los clientes
    // La condición nombra campos de vdctacli: se compila contra la tabla de clientes de la
    // primera empresa. Sin ella no hay con qué comprobarla.
    std::optional<std::unique_ptr<tablas::Tabla>> clientes;
    try {
        auto empresas = empresas_veldranet(s);
        if (!empresas.empty()) {
            tablas::OpcionesApertura op;
            op.solo_lectura = true;
            clientes = tablas::Tabla::abrir(ruta_tabla(empresas.front().carpeta, "vdctacli"), op);
        }
    } catch (const Error&) {
        // A failure to find or open the table says nothing about the condition, so it ends in the
        // warning below and not in an exception.
        clientes.reset();
    }
    expresion::OpcionesExpresion op;
    op.comparacion = expresion::Comparacion::consulta;
    try {
        if (clientes) {
            expresion::Ambito ambito(**clientes, "archi0");
            ambito.con_variables(&s.variables());
            expresion::Expresion::compilar_condicion(condicion, ambito, op);
        } else {
            s.interfaz.aviso(s.g.c_aviso1,
                             "No se pudo comprobar la condición: no se encuentra la tabla de "
                             "clientes de VeldraNet. Se guarda tal como está.");
        }
    } catch (const Error& e) {
        throw Error(CodigoError::argumento_invalido,
                    std::string("La condición para los clientes no es válida: ") + e.what());
    }
}

}  // namespace veldra::nucleo
