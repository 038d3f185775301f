#include "condicion_clientes.h"

#include "tablas/error.h"

namespace veldra::nucleo {

void validar_condicion_clientes(Sesion&, const std::string& condicion) {
    if (condicion.find('>') != std::string::npos)
        throw Error(CodigoError::argumento_invalido,
                    "La condición para los clientes no puede llevar el carácter \">\": escríbala "
                    "con \"<\" invirtiendo la comparación (por ejemplo 0 < saldo).");
}

}  // namespace veldra::nucleo
