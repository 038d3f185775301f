// Banco de cargaexcel: una hoja de pedido devuelta de N filas × 6 columnas (la escribe
// bench/hoja/banco_lector_generar.py con python3-xlsxwriter la primera vez, junto al
// ejecutable) leída entera a la tabla de trabajo, que se reemplaza en cada vuelta. Mide la
// lectura de la hoja y el alta de las filas juntas, como las espera el usuario.
//
// Uso: banco_lectura_hoja [opciones de Google Benchmark]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "nucleo/pedido/lectura_hoja.h"
#include "tablas/tabla.h"

namespace {

namespace fs = std::filesystem;

class InterfazMuda : public veldra::nucleo::Interfaz {
  public:
    void aviso(const std::string& titulo, const std::string& texto) override {
        std::cerr << titulo << ": " << texto << "\n";
    }
    bool pregunta(const std::string&, const std::string&) override { return false; }
};

fs::path junto_al_ejecutable(const std::string& nombre) {
    return fs::read_symlink("/proc/self/exe").parent_path() / nombre;
}

// La hoja de `filas` productos; "" si no se pudo escribir.
std::string hoja_de(long filas) {
    fs::path archivo = junto_al_ejecutable("banco_lectura_" + std::to_string(filas) + ".xlsx");
    if (!fs::exists(archivo)) {
        std::string orden = std::string("/usr/bin/python3 ") + CARPETA_BANCOS +
                            "/hoja/banco_lector_generar.py '" + archivo.string() + "' " +
                            std::to_string(filas);
        if (std::system(orden.c_str()) != 0) return {};
    }
    return archivo.string();
}

void cargaexcel(benchmark::State& estado) {
    const long filas = long(estado.range(0));
    const std::string archivo = hoja_de(filas);
    if (archivo.empty()) return estado.SkipWithError("no se pudo escribir la hoja");
    const fs::path carpeta = junto_al_ejecutable("banco_lectura_trabajo");
    fs::create_directories(carpeta);
    InterfazMuda interfaz;
    veldra::nucleo::Sesion s(interfaz, carpeta.string());
    std::string tabla;
    for (auto _ : estado) {
        veldra::nucleo::CargaHoja c = veldra::nucleo::cargaexcel(s, archivo, 1);
        if (!c.causa.empty()) return estado.SkipWithError(c.causa.c_str());
        tabla = c.resultado;
    }
    auto t = veldra::tablas::Tabla::abrir(tabla);
    if (t->total_registros() != uint32_t(filas)) estado.SkipWithError("faltan registros");
    estado.counters["filas/s"] =
        benchmark::Counter(double(filas), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(cargaexcel)->Arg(5'000)->Arg(60'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
