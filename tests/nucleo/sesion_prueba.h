#pragma once

// Una sesión de prueba: carpeta de aplicación vacía en una carpeta temporal, copias de
// origen instaladas aparte y una interfaz que apunta cada aviso.

#include <memory>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/sesion/tablas_propias.h"

namespace veldra::pruebas {

class InterfazGrabadora : public nucleo::Interfaz {
  public:
    void aviso(const std::string& titulo, const std::string& texto) override {
        avisos.push_back(titulo + "|" + texto);
    }
    void aviso_con_causa(const std::string& titulo, const std::string& texto,
                         const std::string& causa) override {
        causas.push_back(causa);
        aviso(titulo, texto);
    }
    bool pregunta(const std::string& titulo, const std::string& texto) override {
        avisos.push_back("?" + titulo + "|" + texto);
        return respuesta;
    }
    std::vector<std::string> avisos;
    std::vector<std::string> causas;  // las de aviso_con_causa, en su orden
    bool respuesta = true;
};

struct SesionPrueba {
    SesionPrueba() {
        std::filesystem::create_directories(carpeta.ruta() / "app");
        nucleo::crear_origen(carpeta / "instalado/origen");
        sesion = std::make_unique<nucleo::Sesion>(interfaz, carpeta / "app",
                                                  std::vector<std::string>{carpeta / "instalado"});
    }
    std::string app(const std::string& nombre) const { return carpeta / ("app/" + nombre); }

    CarpetaTemporal carpeta;
    InterfazGrabadora interfaz;
    std::unique_ptr<nucleo::Sesion> sesion;
};

}  // namespace veldra::pruebas
