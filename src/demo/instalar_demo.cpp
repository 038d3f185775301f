/*
 * Creates the demo data and points the program at it, in an order that leaves the checks before
 * the changes. The destination is made absolute and tested first; then the files are created, the
 * settings are changed, and the company and initial password are installed. A failure while
 * creating the files therefore happens before the settings are touched.
 */
#include "demo/instalar_demo.h"

#include <filesystem>

#include "nucleo/comun/texto.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/inicio.h"
#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/opciones.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

namespace {

// A missing path or a plain file counts as free. A folder that cannot be listed counts as
// occupied, because is_empty returns false on error.
bool ocupada(const std::string& carpeta) {
    std::error_code ec;
    return fs::is_directory(carpeta, ec) && !fs::is_empty(carpeta, ec);
}

bool hay_usuarios(Sesion& s) {
    if (!abrir(s, "usuario")) return false;
    bool hay = primer_registro(s.areas.tabla("usuario")).has_value();
    f_cerrar(s, "usuario");
    return hay;
}

}  // namespace

DemoInstalada instalar_demo(Sesion& s, const std::string& pedido, const OpcionesDemo& op) {
    std::string destino = pedido.empty() ? unir_ruta(s.g.c_carpeta, "veldranet-demo")
                                         : fs::absolute(pedido).lexically_normal().string();
    // Avoids a double slash when the file name is added; the length test preserves the root "/".
    if (destino.size() > 1 && destino.back() == '/') destino.pop_back();
    if (!op.forzar && ocupada(destino))
        throw Error(CodigoError::argumento_invalido,
                    "La carpeta " + destino +
                        " ya existe y tiene archivos. Use --forzar para reemplazarla.");
    ModeloOpciones m(s);
    DemoInstalada d;
    // Has to be read before poner_texto replaces it below.
    d.archifis_anterior = m.texto("archifis");
    // Se comprueba antes de crear nada: la ruta más larga que se guarda es la del archivo
    // de empresas.
    std::string archifis = destino + "/" + nombre_archivo_empresas;
    auto& xsistema = s.areas.tabla("xsistema");
    // The limit comes from the table itself, so it follows the real width of the field.
    size_t ancho = size_t(xsistema.campos()[size_t(xsistema.indice_obligatorio("archifis"))].ancho);
    if (contar_caracteres(archifis) > ancho)
        throw Error(CodigoError::argumento_invalido,
                    "La ruta " + archifis + " pasa de los " + std::to_string(ancho) +
                        " caracteres que admiten los ajustes: elija un destino más corto.");

    d.datos = crear_datos_demo(destino, op);
    m.poner_texto("archifis", d.datos.archifis);
    m.busca_mensa(d.datos.hojas);
    m.busca_cimagen(d.datos.imagenes);
    m.cerrar();
    if (!instalar(s, empresa_demo, rif_demo, normalizar_clave(clave_demo)))
        throw Error(CodigoError::archivo_inexistente, "No se pudo abrir la tabla xcontrol.");
    d.habia_usuarios = hay_usuarios(s);
    return d;
}

}  // namespace veldra::nucleo
