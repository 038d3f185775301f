// Un puesto que escribe pedidos sin parar hasta que lo matan: la prueba del pedido
// interrumpido lo arranca una y otra vez y lo mata con SIGKILL en cualquier punto.
//
//   escritor_en_bucle CARPETA_APLICACION
//
// Arranca como cualquier orden (y así recupera lo que dejó el anterior) y por cada pedido
// escribe en la salida "intento" antes y "escrito NUMPED" después, sin búfer: lo que se lee
// tras matarlo es exactamente lo que llegó a hacer.

#include <unistd.h>

#include <iostream>
#include <string>

#include "arranque_cli.h"
#include "nucleo/comun/texto.h"
#include "nucleo/pedido/escritor_pedido.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/archivo_memoria.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace {

using namespace veldra;

void anotar(const std::string& s) {
    std::string l = s + "\n";
    if (::write(1, l.data(), l.size()) != ssize_t(l.size())) std::_Exit(3);
}

// La hoja devuelta: cinco productos del inventario con cantidades.
std::unique_ptr<tablas::Tabla> hoja(const std::string& carpeta_empresa) {
    auto inv = tablas::Tabla::abrir(nucleo::ruta_tabla(carpeta_empresa, "vdctainv"));
    auto t = tablas::Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("tabla1.dbf"), nullptr,
                                  {{"registro", 'N', 10},
                                   {"codigo", 'C', 100},
                                   {"precio", 'N', 16, 2},
                                   {"pedido", 'N', 16, 2}});
    for (uint32_t r = 1; r <= 5; ++r)
        t->agregar(
            {{0, double(r + 1)}, {1, inv->leer(r).valor(0).texto()}, {2, 2.5 * r}, {3, double(r)}});
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: escritor_en_bucle CARPETA_APLICACION\n";
        return 2;
    }
    app::InterfazConsola interfaz(std::cerr);
    try {
        auto s = nucleo::abrir_sesion(interfaz, argv[1]);
        auto e = nucleo::empresa_pedida(*s, "");
        auto cli = tablas::Tabla::abrir(nucleo::ruta_tabla(e.carpeta, "vdctacli"));
        nucleo::DatosPedido d;
        d.carpeta_empresa = e.carpeta;
        d.carpeta_veldranet = nucleo::carpeta_veldranet(nucleo::ruta_archivo_empresas(*s));
        d.empresa = e.empresa;
        d.cliente = nucleo::ajustar(cli->leer(1).valor(cli->indice("codcli")).texto(), 10);
        d.repetir = true;
        for (;;) {
            s->areas.cerrar("origen1");
            s->areas.poner("origen1", hoja(e.carpeta));
            anotar("intento");
            auto r = nucleo::escribir_pedido(*s, d);
            if (r.estado != nucleo::ResultadoPedido::Estado::escrito) {
                std::cerr << r.mensaje << "\n";
                return 1;
            }
            anotar("escrito " + r.numped);
        }
    } catch (const Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
