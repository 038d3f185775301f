// La generación de la hoja de pedido sobre un inventario de 100.000 productos de los datos
// de demostración: recorrido y filtro, salida01 y la hoja. Los datos, la plantilla y la
// sesión se preparan una vez, fuera de lo que se mide.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "demo/datos_demo.h"
#include "hoja/plantilla_pedido.h"
#include "nucleo/hoja_pedido/generacion.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/sesion/tablas_propias.h"

namespace {

namespace fs = std::filesystem;
using namespace veldra;

constexpr uint32_t productos = 100'000;

class InterfazMuda : public nucleo::Interfaz {
  public:
    void aviso(const std::string&, const std::string&) override {}
    bool pregunta(const std::string&, const std::string&) override { return false; }
};

struct Entorno {
    Entorno() {
        std::string plantilla = (fs::temp_directory_path() / "banco-generacion-XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) std::abort();
        carpeta = plantilla;
        fs::create_directories(carpeta / "app/plantilla");
        nucleo::crear_origen((carpeta / "app/origen").string());
        hoja::generar_plantilla_pedido((carpeta / "app/plantilla/pedidox.xlsx").string());
        nucleo::OpcionesDemo op;
        op.productos = productos;
        op.clientes = 1;
        op.imagenes = 0;
        auto demo = nucleo::crear_datos_demo((carpeta / "vn").string(), op);
        sesion = std::make_unique<nucleo::Sesion>(interfaz, (carpeta / "app").string());
        sesion->g.c_archifis = demo.archifis;
    }
    ~Entorno() {
        sesion.reset();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
    fs::path carpeta;
    InterfazMuda interfaz;
    std::unique_ptr<nucleo::Sesion> sesion;
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void generar(benchmark::State& estado, nucleo::ParametrosGeneracion p) {
    auto& e = entorno();
    p.hoy = {2024, 2, 22};
    p.archivo = "banco";
    long filas = 0;
    for (auto _ : estado) {
        filas = nucleo::generar_hoja_pedido(*e.sesion, p).registros;
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["productos"] = double(filas);
    estado.counters["inventario/s"] =
        benchmark::Counter(double(productos), benchmark::Counter::kIsIterationInvariantRate);
}

// Todo el inventario a la hoja, por grupo y nombre: el caso más caro.
void todo_el_inventario(benchmark::State& estado) {
    generar(estado, {});
}

// Solo los que tienen existencia, sin la columna de existencia y por código.
void con_existencia_por_codigo(benchmark::State& estado) {
    nucleo::ParametrosGeneracion p;
    p.incluir_existencia_cero = false;
    p.mostrar_existencia = false;
    p.orden = "CODIGO";
    generar(estado, p);
}

// Dos palabras de la descripción: casi todo el coste es el recorrido con f_compara.
void dos_palabras(benchmark::State& estado) {
    nucleo::ParametrosGeneracion p;
    p.descripcion = "café 500";
    generar(estado, p);
}

}  // namespace

BENCHMARK(todo_el_inventario)->Unit(benchmark::kMillisecond);
BENCHMARK(con_existencia_por_codigo)->Unit(benchmark::kMillisecond);
BENCHMARK(dos_palabras)->Unit(benchmark::kMillisecond);
