#include "comando_capturas.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "arranque_cli.h"
#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/sesion.h"
#include "tablas/error.h"
#include "ventanas/base/aplicacion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/capturas/capturas.h"

namespace veldra::app {

namespace {

// Los ajustes de la instalación de la carpeta de la aplicación; si no hay, los del
// ejemplo instalado, para que las capturas muestren datos de contacto.
nucleo::AjustesInstalacion ajustes_para_capturas(const nucleo::Sesion& real) {
    std::string propio = nucleo::unir_ruta(real.g.c_carpeta, "instalacion.ini");
    if (std::filesystem::exists(propio)) return nucleo::leer_instalacion(propio);
    std::string ejemplo = real.recurso("instalacion.ini.ejemplo");
    return ejemplo.empty() ? nucleo::AjustesInstalacion{} : nucleo::leer_instalacion(ejemplo);
}

}  // namespace

int comando_capturas(int argc, char** argv, const std::vector<std::string>& args,
                     const std::string& carpeta, std::ostream& salida, std::ostream& errores) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        errores << "Uso: pedidos-veldra --capturas DIR\n";
        return 2;
    }
    // Sin pantalla, salvo que quien llama pida otra plataforma: así nada parpadea en el
    // escritorio y las imágenes salen iguales en cualquier máquina.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ventanas::Aplicacion app(argc, argv);
    try {
        // Las capturas trabajan en una carpeta de aplicación de usar y tirar: no tocan las
        // tablas del usuario.
        QTemporaryDir temporal;
        if (!temporal.isValid())
            throw Error(CodigoError::escritura, "No se pudo crear una carpeta temporal.");
        InterfazConsola consola(errores);
        auto sesion = nucleo::abrir_sesion(consola, temporal.path().toStdString());
        auto real_carpeta = carpeta.empty() ? nucleo::carpeta_aplicacion_por_omision() : carpeta;
        nucleo::Sesion real(consola, real_carpeta, nucleo::carpetas_instaladas());
        ventanas::Contexto contexto(*sesion, ajustes_para_capturas(real));
        contexto.salida = [] {};
        ventanas::poner_contexto(&contexto);
        QStringList hechas = ventanas::capturar_todo(QString::fromStdString(args[0]));
        ventanas::poner_contexto(nullptr);
        for (const QString& r : hechas)
            salida << r.toStdString() << "\n";
        return 0;
    } catch (const std::exception& e) {
        ventanas::poner_contexto(nullptr);
        errores << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
