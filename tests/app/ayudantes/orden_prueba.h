#pragma once

// Una orden de la línea de órdenes corrida dentro de la prueba, con su salida y sus
// errores capturados.

#include <sstream>
#include <string>
#include <utility>

namespace veldra::pruebas {

struct Resultado {
    int estado;
    std::string salida, errores;
};

// f(argumentos..., salida, errores), como las funciones comando_*.
template <class F, class... A>
Resultado correr(F&& f, A&&... argumentos) {
    std::ostringstream out, err;
    int estado = f(std::forward<A>(argumentos)..., out, err);
    return {estado, out.str(), err.str()};
}

}  // namespace veldra::pruebas
