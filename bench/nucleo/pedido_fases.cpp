// Las dos fases de `pedido` por separado: leer la hoja a la tabla de trabajo (cargaexcel) y
// escribir el pedido en las tablas de la empresa. De cada una, el tiempo y la memoria máxima
// (VmHWM); antes de la escritura se devuelve al sistema lo libre (malloc_trim) y se pone el
// máximo a cero (/proc/self/clear_refs), así que el de la escritura es solo suyo. Lo llama
// bench/nucleo/pedido_grande.sh.
//
// Uso: pedido_fases CARPETA_APLICACION HOJA CLIENTE

#include <malloc.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "nucleo/pedido/pedido_de_hoja.h"
#include "nucleo/sesion/arranque.h"
#include "tablas/error.h"

namespace {

class InterfazMuda : public veldra::nucleo::Interfaz {
  public:
    void aviso(const std::string& titulo, const std::string& texto) override {
        std::cerr << titulo << ": " << texto << "\n";
    }
    bool pregunta(const std::string&, const std::string&) override { return false; }
};

// Un campo de /proc/self/status en KiB (VmHWM, VmRSS).
long kib(const std::string& campo) {
    std::ifstream f("/proc/self/status");
    for (std::string l; std::getline(f, l);)
        if (l.rfind(campo + ":", 0) == 0) return std::stol(l.substr(campo.size() + 1));
    return -1;
}

void informar(const char* fase, std::chrono::steady_clock::time_point desde) {
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
    std::cout << "  " << fase << ": " << s << " s, " << kib("VmHWM") / 1024.0 << " MiB máx.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Uso: pedido_fases CARPETA_APLICACION HOJA CLIENTE\n";
        return 2;
    }
    InterfazMuda interfaz;
    try {
        auto s = veldra::nucleo::abrir_sesion(interfaz, argv[1]);
        auto t = std::chrono::steady_clock::now();
        veldra::nucleo::PedidoDeHoja pedido(*s, {argv[2], argv[3], "", true});
        if (!pedido.hoja_lista()) {
            std::cerr << "La hoja no sirve: " << pedido.causa() << "\n";
            return 1;
        }
        informar("lectura de la hoja", t);
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        t = std::chrono::steady_clock::now();
        auto r = pedido.escribir();
        if (r.estado != veldra::nucleo::ResultadoPedido::Estado::escrito) {
            std::cerr << r.mensaje << "\n";
            return 1;
        }
        informar("escritura del pedido", t);
        std::cout << "  (" << r.renglones << " renglones, pedido " << r.numped << ")\n";
    } catch (const veldra::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
