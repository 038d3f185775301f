/*
 * Turns the configured path of a VeldraNet company file into the list of companies and the paths
 * of their tables. The session functions at the end start from c_archifis, read the company table
 * in read-only mode, and pass the list to the chooser. The folder functions work on text alone,
 * and only building a table path also looks at the disk. No state is kept between calls, so the
 * company file is read again on each request.
 */
#include "nucleo/veldranet/veldranet.h"

#include <algorithm>
#include <cctype>

#include "nucleo/comun/texto.h"
#include "tablas/error.h"
#include "tablas/ruta.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

namespace {

bool es_separador(char c) {
    return c == '/' || c == '\\';
}

bool solo_cifras(std::string_view s) {
    // The empty test is needed because all_of is true for an empty range. The cast keeps accented
    // bytes from reaching isdigit as negative values, which is undefined behaviour.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(uint8_t(c)); });
}

}  // namespace

// En Linux la carpeta se da siempre con '/': el motor acepta las dos, pero el usuario
// reconoce esta, y un '\' que venga de Windows nunca es parte de un nombre.
std::string carpeta_veldranet(std::string_view archifis) {
    size_t ultimo = archifis.find_last_of("/\\");
    if (ultimo == std::string_view::npos) return {};
    return tablas::normalizar_separadores(archifis.substr(0, ultimo + 1));
}

std::string carpeta_empresa(std::string_view archifis, std::string_view camino) {
    std::string_view c = recortar(camino);
    // With "/vn/vdcom.veldra" and " E1 " this gives "/vn/E1", and the slash added below makes it
    // "/vn/E1/".
    std::string carpeta = carpeta_veldranet(archifis) + tablas::normalizar_separadores(c);
    // Sin camino la empresa vive junto al archivo de empresas; con un '/' a secas una ruta
    // sin carpeta acabaría en la raíz del disco.
    if (!c.empty() && !es_separador(c.back())) carpeta += '/';
    return carpeta;
}

std::string ruta_tabla(std::string_view carpeta, std::string_view nombre) {
    std::string archivo(nombre);
    // A dot anywhere in the name counts as an extension, so "vdcambio" becomes "vdcambio.dbf"
    // while "a.b" stays as it is.
    if (archivo.find('.') == std::string::npos) archivo += ".dbf";
    std::string ruta = tablas::normalizar_separadores(carpeta);
    if (!ruta.empty() && ruta.back() != '/') ruta += '/';
    ruta += archivo;
    return tablas::resolver_ruta(ruta).value_or(ruta);
}

std::string ruta_cambio(std::string_view archifis) {
    return ruta_tabla(carpeta_veldranet(archifis), "vdcambio");
}

std::vector<EmpresaVeldra> leer_empresas(const std::string& archifis) {
    if (!tablas::resolver_ruta(archifis))
        throw Error(CodigoError::archivo_inexistente,
                    "No se encuentra el archivo de empresas de VeldraNet: " + archifis + ".",
                    "leer_empresas");
    tablas::OpcionesApertura op;
    op.solo_lectura = true;  // solo se lee, y VeldraNet lo sigue usando
    auto t = tablas::Tabla::abrir(archifis, op);
    int i_empresa = t->indice_obligatorio("empresa");
    int i_camino = t->indice_obligatorio("camino");
    std::vector<EmpresaVeldra> v;
    t->recorrer([&](const tablas::Registro& r) {
        auto texto = [&](int i) {
            // A value that is not text is read as an empty string. The result is copied into a
            // string because the trimmed view must not outlive x.
            tablas::Valor x = r.valor(i);
            return std::string(recortar(x.es_texto() ? x.texto() : ""));
        };
        // The size is read before the insertion, so the first company gets position 1.
        v.push_back(
            {int(v.size()) + 1, texto(i_empresa), carpeta_empresa(archifis, texto(i_camino))});
        return true;
    });
    return v;
}

// The result refers to an element of the caller's vector, which must outlive it.
const EmpresaVeldra& elegir_empresa(const std::vector<EmpresaVeldra>& empresas,
                                    std::string_view pedida_cruda) {
    std::string_view pedida = recortar(pedida_cruda);
    if (empresas.empty())
        throw Error(CodigoError::argumento_invalido,
                    "El archivo de empresas de VeldraNet no tiene ninguna empresa.",
                    "elegir_empresa");
    if (pedida.empty()) return empresas.front();
    if (solo_cifras(pedida)) {
        // Una cifra demasiado larga no es una posición; se compara como nombre.
        size_t n = pedida.size() <= 9 ? std::stoul(std::string(pedida)) : 0;
        // Position wins over name: with three companies, "2" is the second even if another is
        // named "2". "0" and "12" fall through to the name search.
        if (n >= 1 && n <= empresas.size()) return empresas[n - 1];
    }
    std::string buscado = mayusculas(pedida);
    // With repeated names, the first in file order is returned.
    for (const auto& e : empresas)
        if (mayusculas(e.empresa) == buscado) return e;
    std::string que = solo_cifras(pedida) ? "en la posición " + std::string(pedida)
                                          : "llamada \"" + std::string(pedida) + "\"";
    throw Error(CodigoError::argumento_invalido,
                "No existe la empresa " + que + " en el archivo de empresas de VeldraNet (hay " +
                    std::to_string(empresas.size()) + ").",
                "elegir_empresa");
}

std::string ruta_archivo_empresas(const Sesion& s) {
    std::string archifis(recortar(s.g.c_archifis));
    if (archifis.empty())
        throw Error(CodigoError::archivo_inexistente,
                    "Falta indicar en las opciones dónde está el archivo de empresas de VeldraNet "
                    "(vdcom.veldra).",
                    "ruta_archivo_empresas");
    return s.en_trabajo(archifis);
}

std::vector<EmpresaVeldra> empresas_veldranet(const Sesion& s) {
    return leer_empresas(ruta_archivo_empresas(s));
}

// Returned by value, since the vector holding the chosen company is a temporary that dies here.
EmpresaVeldra empresa_pedida(const Sesion& s, std::string_view pedida) {
    return elegir_empresa(empresas_veldranet(s), pedida);
}

}  // namespace veldra::nucleo
