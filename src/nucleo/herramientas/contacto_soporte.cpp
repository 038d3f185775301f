/*
 * Builds the support window's lines in display order, reading each configurable value from the
 * installation settings and putting a visible placeholder where one is empty.
 */
#include "nucleo/herramientas/contacto_soporte.h"

namespace veldra::nucleo {

namespace {
std::string o_sin_configurar(const AjustesInstalacion& a, const std::string& clave) {
    std::string v = a.valor(clave);
    return v.empty() ? sin_configurar : v;
}
}  // namespace

std::vector<LineaContacto> lineas_centro_soporte(const AjustesInstalacion& a) {
    namespace k = clave_instalacion;
    // The updates notice carries an empty value directly, bypassing o_sin_configurar, because it
    // has no setting and must not show the placeholder.
    return {{"Teléfonos:", o_sin_configurar(a, k::telefonos)},
            {"Horario de atención: ", o_sin_configurar(a, k::horario)},
            {"Telegram: ", o_sin_configurar(a, k::telegram)},
            {"Recuerde visitar: ", o_sin_configurar(a, k::web)},
            {"Verifique las actualizaciones de sus sistemas", ""},
            {"e-mail: ", o_sin_configurar(a, k::correo)},
            {fabricante_programa + " // R.I.F.: ", o_sin_configurar(a, k::rif_fabricante)}};
}

}  // namespace veldra::nucleo
