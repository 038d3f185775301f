// 100.000 altas en lotes (el argumento: registros por llamada a agregar_varios), con y sin
// índice de tres etiquetas (texto, mayúsculas de un nombre, número). Sin fsync: se mide el
// trabajo del motor, no el disco.

#include <benchmark/benchmark.h>

#include "carpeta_temporal.h"
#include "expresion/claves_indice.h"
#include "tablas/tabla.h"

namespace {

using namespace veldra;

constexpr int altas = 100000;

void agregar(benchmark::State& estado, bool con_indice) {
    const int lote = int(estado.range(0));
    for (auto _ : estado) {
        estado.PauseTiming();
        pruebas::CarpetaTemporal dir;
        tablas::OpcionesApertura op;
        op.sincronizar = false;
        op.exclusivo = true;
        op.claves = expresion::compilador_claves();
        auto t = tablas::Tabla::crear(
            dir / "b.dbf", {{"codigo", 'C', 10}, {"nombre", 'C', 40}, {"precio", 'N', 12, 2}}, {},
            op);
        if (con_indice)
            t->crear_indice({{"CODIGO", "codigo", "", false, false},
                             {"NOMBRE", "UPPER(nombre)", "", false, false},
                             {"PRECIO", "precio", "", false, false}});
        estado.ResumeTiming();
        std::vector<tablas::Asignaciones> filas;
        for (int i = 0; i < altas; ++i) {
            // Claves desordenadas: las altas caen en cualquier hoja, no solo en la última.
            uint32_t h = uint32_t(i) * 2654435761u;
            filas.push_back({{0, std::to_string(h % 1000000)},
                             {1, "producto " + std::to_string(h % 7919)},
                             {2, double(h % 100000) / 100}});
            if (int(filas.size()) == lote) {
                t->agregar_varios(filas);
                filas.clear();
            }
        }
        if (!filas.empty()) t->agregar_varios(filas);
        estado.PauseTiming();
        t.reset();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()) * altas);
}

void BM_AltasSinIndice(benchmark::State& e) {
    agregar(e, false);
}
void BM_AltasConTresEtiquetas(benchmark::State& e) {
    agregar(e, true);
}
BENCHMARK(BM_AltasSinIndice)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AltasConTresEtiquetas)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
