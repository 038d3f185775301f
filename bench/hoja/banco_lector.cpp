// Banco de los lectores de .xlsx y .ods: la hoja activa de una hoja de pedido de 100.000 filas
// × 6 columnas (hecha por banco_lector_generar.py la primera vez, junto al ejecutable, y
// guardada como .ods por LibreOffice). Las referencias de fuera (el suelo `unzip -p | wc -c` y
// python3-openpyxl en modo de solo lectura) se miden con hyperfine en banco_lector.sh.
//
// Uso: banco_lector [opciones de Google Benchmark]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "hoja/lector_hoja.h"

namespace {

std::string archivo;
std::string archivo_ods;

void leer(benchmark::State& estado, const std::string& ruta) {
    std::size_t celdas = 0;
    for (auto _ : estado) {
        veldra::hoja::Hoja h = veldra::hoja::leer_hoja_activa(ruta);
        celdas = h.celdas_con_valor();
        benchmark::DoNotOptimize(celdas);
    }
    estado.counters["celdas"] = double(celdas);
    estado.SetBytesProcessed(std::int64_t(estado.iterations()) *
                             std::int64_t(std::filesystem::file_size(ruta)));
}

void leer_xlsx(benchmark::State& estado) {
    leer(estado, archivo);
}
BENCHMARK(leer_xlsx)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void leer_ods(benchmark::State& estado) {
    leer(estado, archivo_ods);
}
BENCHMARK(leer_ods)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path carpeta = fs::read_symlink("/proc/self/exe").parent_path();
    archivo = (carpeta / "banco_lector_100000.xlsx").string();
    archivo_ods = (carpeta / "banco_lector_100000.ods").string();
    if (!fs::exists(archivo)) {
        std::cerr << "Escribiendo " << archivo << " con python3-xlsxwriter...\n";
        std::string orden = std::string("/usr/bin/python3 ") + CARPETA_BANCO_HOJA +
                            "/banco_lector_generar.py '" + archivo + "'";
        if (std::system(orden.c_str()) != 0) return 1;
    }
    if (!fs::exists(archivo_ods)) {
        std::cerr << "Guardando " << archivo_ods << " con LibreOffice...\n";
        std::string orden = "soffice -env:UserInstallation=file://" + carpeta.string() +
                            "/perfil_libreoffice --headless --convert-to ods --outdir '" +
                            carpeta.string() + "' '" + archivo + "' > /dev/null 2>&1";
        if (std::system(orden.c_str()) != 0 || !fs::exists(archivo_ods)) return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
