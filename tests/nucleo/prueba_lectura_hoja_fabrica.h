#pragma once

// Hojas devueltas hechas en el momento con python3-openpyxl (el python del sistema, no el de
// pyenv), todas las de una prueba en una sola ejecución, y su conversión a .xls con
// LibreOffice. Cada hoja se describe con líneas de Python que llenan `ws`, la hoja activa de
// un libro nuevo; `datetime` está importado.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "carpeta_temporal.h"

namespace veldra::pruebas {

struct HojaPython {
    std::string ruta;
    std::string codigo;
};

inline int ejecutar_orden(const std::string& orden) {
    int r = std::system(orden.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

inline void escribir_hojas(const CarpetaTemporal& c, const std::vector<HojaPython>& hojas) {
    const std::string guion = c / "fabrica.py";
    {
        std::ofstream f(guion);
        f << "import datetime\nimport openpyxl\n";
        for (const auto& h : hojas)
            f << "wb = openpyxl.Workbook()\nws = wb.active\n"
              << h.codigo << "\nwb.save(r'''" << h.ruta << "''')\n";
    }
    const std::string registro = c / "fabrica.log";
    if (ejecutar_orden("/usr/bin/python3 '" + guion + "' > '" + registro + "' 2>&1") != 0)
        throw std::runtime_error("openpyxl no pudo escribir las hojas; véase " + registro);
}

// Convierte el .xlsx a `formato` (xls u ods) en la misma carpeta, con un perfil de LibreOffice
// propio de la prueba (arrancarlo cuesta unos 2 s). Devuelve la ruta del archivo convertido.
inline std::string convertir_hoja(const CarpetaTemporal& c, const std::string& xlsx,
                                  const std::string& formato) {
    const std::string destino = std::filesystem::path(xlsx).parent_path().string();
    const std::string registro = c / "libreoffice.log";
    if (ejecutar_orden("soffice -env:UserInstallation=file://" + c / "perfil_libreoffice" +
                       " --headless --convert-to " + formato + " --outdir '" + destino + "' '" +
                       xlsx + "' > '" + registro + "' 2>&1") != 0)
        throw std::runtime_error("LibreOffice no pudo convertir la hoja; véase " + registro);
    std::string r = std::filesystem::path(xlsx).replace_extension("." + formato).string();
    if (!std::filesystem::exists(r))
        throw std::runtime_error("LibreOffice no dejó " + r + "; véase " + registro);
    return r;
}

inline std::string convertir_a_xls(const CarpetaTemporal& c, const std::string& xlsx) {
    return convertir_hoja(c, xlsx, "xls");
}

}  // namespace veldra::pruebas
