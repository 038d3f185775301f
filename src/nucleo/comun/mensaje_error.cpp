/*
 * Builds the text shown for a runtime error and the opacity steps of a fading window; both are
 * pure functions of their arguments.
 */
#include "nucleo/comun/mensaje_error.h"

#include <algorithm>

namespace veldra::nucleo {

std::string mensaje_error(const DatosError& e, const std::string& telefono,
                          const std::string& mensajeria, const std::string& alias) {
    const char cr = '\r';
    std::string m;
    m += "COMUNIQUESE CON SOPORTE AL " + telefono + " Y" + cr;
    // The std::string is needed: adding a char to a bare literal would move the pointer instead of
    // joining text.
    m += std::string("TOME NOTA DE LA SIGUIENTE INFORMACION") + cr;
    m += "Nro. de Error: " + std::to_string(e.numero) + cr;
    m += "Mensage del Error: " + e.mensaje + cr;
    m += "Linea con el error: " + e.linea + cr;
    m += "Nro de Linea del error: " + std::to_string(e.nro_linea) + cr;
    m += "Error ubicado en: " + e.rutina + cr;
    m += "Area en uso: " + alias + cr;
    m += "Puede tomar un Capture y enviarlo al WS " + mensajeria;
    return m;
}

std::vector<int> niveles_desvanece(int inicio) {
    std::vector<int> r;
    inicio = std::min(inicio, 255);
    if (inicio <= 0) return r;
    // 25 gives 25, 15, 5 and 20 gives 20, 10, 0.
    for (int n = inicio; n >= 0; n -= 10)
        r.push_back(n);
    return r;
}

}  // namespace veldra::nucleo
