#pragma once

// Lo que comparten las pruebas de los lectores: las herramientas de fuera (python3 del
// sistema, node con SheetJS, LibreOffice), la configuración regional y cómo se muestra una
// celda leída para compararla con lo esperado.

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "carpeta_temporal.h"
#include "hoja/modelo_hoja.h"

namespace veldra::hoja::pruebas_lector {

using veldra::pruebas::CarpetaTemporal;

inline const std::string carpeta_guiones = std::string(CARPETA_PRUEBAS_HOJA) + "/lector";
// El python del sistema, con python3-openpyxl y python3-xlsxwriter (no el de pyenv).
inline const std::string python = "/usr/bin/python3";

// Ejecuta una orden de la shell; su estado de salida.
inline int ejecutar(const std::string& orden) {
    int r = std::system(orden.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

inline std::string leer_archivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void escribir_archivo(const std::string& ruta, const std::string& datos) {
    std::ofstream(ruta, std::ios::binary) << datos;
}

// La carpeta node_modules con SheetJS 0.18.5, instalada una vez por árbol de compilación
// junto al ejecutable de las pruebas, bajo un cerrojo porque las pruebas corren en paralelo.
// nullopt, con el motivo, si npm no llega al registro.
inline std::optional<std::string> sheetjs(std::string& motivo) {
    namespace fs = std::filesystem;
    const fs::path carpeta = fs::read_symlink("/proc/self/exe").parent_path() / "sheetjs";
    const fs::path paquete = carpeta / "node_modules" / "xlsx" / "package.json";
    const std::string cerrojo = carpeta.string() + ".cerrojo";
    int fd = ::open(cerrojo.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (fd >= 0) ::flock(fd, LOCK_EX);
    if (!fs::exists(paquete)) {
        ejecutar("npm install --prefix '" + carpeta.string() +
                 "' xlsx@0.18.5 --no-audit --no-fund --fetch-retries=0 --fetch-timeout=30000 "
                 "> '" +
                 carpeta.string() + ".log' 2>&1");
    }
    if (fd >= 0) ::close(fd);
    if (!fs::exists(paquete) ||
        leer_archivo(paquete.string()).find("\"version\": \"0.18.5\"") == std::string::npos) {
        motivo = "npm no pudo instalar SheetJS (xlsx@0.18.5); véase " + carpeta.string() + ".log";
        return std::nullopt;
    }
    return (carpeta / "node_modules").string();
}

// Convierte con LibreOffice los archivos dados (rutas entre comillas, separadas por
// espacios) al formato `a` ("xlsx" o "xls"), en `destino`. Cada llamada arranca LibreOffice
// (unos 2 s) con un perfil propio dentro de la carpeta de la prueba.
inline int convertir_con_libreoffice(const CarpetaTemporal& c, const std::string& archivos,
                                     const std::string& a, const std::string& destino) {
    return ejecutar("soffice -env:UserInstallation=file://" + c / "perfil_libreoffice" +
                    " --headless --convert-to " + a + " --outdir '" + destino + "' " + archivos +
                    " > '" + c / "libreoffice.log" + "' 2>&1");
}

// Pone la configuración regional (la de C y la de C++) mientras vive.
class ConfiguracionRegional {
  public:
    explicit ConfiguracionRegional(const char* nombre) : anterior_(std::locale()) {
        valida_ = std::setlocale(LC_ALL, nombre) != nullptr;
        if (valida_) std::locale::global(std::locale(nombre));
    }
    ~ConfiguracionRegional() {
        std::setlocale(LC_ALL, "C");
        std::locale::global(anterior_);
    }
    bool valida() const { return valida_; }

  private:
    std::locale anterior_;
    bool valida_;
};

// Una celda como "CLASE VALOR": "T texto", "N 12.5", "D 2024-03-01", "L VERDADERO",
// "E #DIV/0!", "V". El número en su forma más corta sin exponente.
inline std::string mostrar(const Celda& c) {
    switch (c.tipo) {
        case TipoCelda::texto:
            return "T " + std::string(c.texto);
        case TipoCelda::error:
            return "E " + std::string(c.texto);
        case TipoCelda::numero: {
            char b[400];
            auto r = std::to_chars(b, b + sizeof b, c.numero, std::chars_format::fixed);
            return "N " + std::string(b, r.ptr);
        }
        case TipoCelda::fecha:
            return "D " + c.fecha.iso();
        case TipoCelda::logico:
            return c.logico ? "L VERDADERO" : "L FALSO";
        case TipoCelda::vacia:
            break;
    }
    return "V";
}

}  // namespace veldra::hoja::pruebas_lector
