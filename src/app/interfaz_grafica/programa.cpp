#include "programa.h"

#include <QMessageBox>
#include <QTimer>
#include <filesystem>

#include "puertas_programa.h"

#include "nucleo/sesion/arranque.h"
#include "nucleo/sesion/instalacion.h"
#include "tablas/error.h"
#include "ventanas/arranque/bloq_mayus.h"
#include "ventanas/arranque/instancia_unica.h"
#include "ventanas/arranque/interfaz_diferida.h"
#include "ventanas/arranque/secuencia.h"
#include "ventanas/arranque/seguridad.h"
#include "ventanas/arranque/senales.h"
#include "ventanas/base/aplicacion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/proceso.h"
#include "ventanas/menu/inicio.h"
#include "ventanas/menu/salida.h"

namespace veldra::app {

namespace {

nucleo::AjustesInstalacion ajustes(const nucleo::Sesion& s) {
    return nucleo::leer_instalacion(nucleo::ruta_instalacion(s));
}

}  // namespace

int ejecutar_programa(int argc, char** argv, const std::string& carpeta) {
    ventanas::Aplicacion app(argc, argv);
    // La ventana propia del proceso: oculta toda la ejecución; cada ventana es una nuestra.
    ventanas::ventana_proceso proceso;
    // Bloq Mayús encendido hasta el final (el destructor lo devuelve), también por señal.
    ventanas::BloqMayus mayus;
    ventanas::SalidaPorSenal senales;
    ventanas::InstanciaUnica unica("PEDIDOS VELDRA");
    if (unica.ya_abierta()) return 0;  // otra copia corre: sin decir nada

    // El arranque sin ventanas, con la recuperación de los pedidos que un proceso muerto
    // dejó a medias; lo que cuente se muestra cuando el menú esté a la vista.
    ventanas::InterfazDiferida interfaz;
    std::unique_ptr<nucleo::Sesion> sesion;
    try {
        sesion = nucleo::abrir_sesion(interfaz, carpeta);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Pedidos VELDRA", QString::fromStdString(e.what()));
        return 1;
    }
    ventanas::Contexto contexto(*sesion, ajustes(*sesion));
    contexto.salida = [&contexto] { ventanas::salida(contexto); };
    ventanas::poner_contexto(&contexto);
    abrir_puertas(contexto);
    ventanas::atajo_calculadora::instalar(&app);

    ventanas::Secuencia s;
    s.abrir_seguridad = [](bool automatico) {
        ventanas::seguridad ventana(automatico);
        return !ventana.abrir().isNull();
    };
    s.abrir_menu = [&interfaz] {
        ventanas::inicio menu;
        // Los avisos guardados del arranque, ya con el menú a la vista.
        QTimer::singleShot(0, &menu, [&interfaz] { interfaz.soltar(); });
        menu.abrir();
    };
    s.salida_sistema = [&contexto] { ventanas::salida_sistema(contexto, 0); };
    ventanas::arrancar(s);
    ventanas::poner_contexto(nullptr);
    return 0;
}

}  // namespace veldra::app
