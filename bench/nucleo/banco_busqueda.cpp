// La búsqueda de clientes de la ventana de búsqueda sobre 100.000 clientes: se abre una vez
// (lo que hace la ventana al abrirse) y se mide cada búsqueda de una, dos y tres palabras,
// todas con resultados, como las que lanza la ventana tras cada pausa al escribir.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "demo/datos_demo.h"
#include "nucleo/busquedas/listas.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/sesion/tablas_propias.h"

namespace {

namespace fs = std::filesystem;
using namespace veldra;

constexpr uint32_t clientes = 100'000;

class InterfazMuda : public nucleo::Interfaz {
  public:
    void aviso(const std::string&, const std::string&) override {}
    bool pregunta(const std::string&, const std::string&) override { return false; }
};

struct Entorno {
    Entorno() {
        std::string plantilla = (fs::temp_directory_path() / "banco-busqueda-XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) std::abort();
        carpeta = plantilla;
        fs::create_directories(carpeta / "app");
        nucleo::crear_origen((carpeta / "app/origen").string());
        nucleo::OpcionesDemo op;
        op.productos = 10;
        op.clientes = clientes;
        op.imagenes = 0;
        auto demo = nucleo::crear_datos_demo((carpeta / "vn").string(), op);
        sesion = std::make_unique<nucleo::Sesion>(interfaz, (carpeta / "app").string());
        sesion->g.c_archifis = demo.archifis;
        busqueda = nucleo::abrir_lista(*sesion, "clientes", "");
    }
    ~Entorno() {
        busqueda.reset();
        sesion.reset();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
    fs::path carpeta;
    InterfazMuda interfaz;
    std::unique_ptr<nucleo::Sesion> sesion;
    std::unique_ptr<nucleo::Busqueda> busqueda;
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void buscar(benchmark::State& estado, const char* palabras) {
    auto& b = *entorno().busqueda;
    size_t filas = 0;
    for (auto _ : estado) {
        b.buscar(palabras);
        filas = b.filas().size();
        benchmark::DoNotOptimize(filas);
    }
    if (filas == 0) estado.SkipWithError("la búsqueda no encontró nada");
    estado.counters["filas"] = double(filas);
}

// Abrir la lista (recorrer, filtrar y ordenar los 100.000), lo que paga la ventana una vez.
void abrir(benchmark::State& estado) {
    auto& e = entorno();
    e.busqueda.reset();  // abrir otra cierra el alias de la anterior
    for (auto _ : estado) {
        auto b = nucleo::abrir_lista(*e.sesion, "clientes", "");
        benchmark::DoNotOptimize(b->filas().size());
    }
    e.busqueda = nucleo::abrir_lista(*e.sesion, "clientes", "");
}

}  // namespace

BENCHMARK(abrir)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, una_palabra, "ABASTOS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, dos_palabras, "ABASTOS GUERO")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, tres_palabras, "ABASTOS EL ROSAL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, vacia, "")->Unit(benchmark::kMillisecond);
