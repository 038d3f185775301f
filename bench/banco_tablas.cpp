// Bancos del motor de tablas sobre una tabla de inventario en disco (la de
// herramientas/inventario_ejemplo.h, registros de 128 bytes):
//   - recorrer 1.000.000 de registros leyendo el código y un precio de cada uno;
//   - 100.000 altas: una agregar() por registro, o agregar_varios() por lotes, sin fsync;
//     y unas pocas con fsync por llamada.
// Las tablas se crean en una carpeta temporal fuera de la medida y se borran al salir.
// Con VELDRA_BANCO_TABLA=RUTA, el recorrido usa esa tabla (hecha con generar-inventario)
// en vez de crear una: así se mide con el mismo archivo que `cat RUTA > /dev/null`.
// Ver docs/rendimiento.md.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "inventario_ejemplo.h"
#include "tablas/tabla.h"

namespace {

namespace fs = std::filesystem;
using veldra::herramientas::campos_inventario;
using veldra::herramientas::crear_inventario;
using veldra::herramientas::fila_inventario;
using veldra::tablas::Asignaciones;
using veldra::tablas::OpcionesApertura;
using veldra::tablas::Registro;
using veldra::tablas::Tabla;

constexpr uint32_t registros_recorrido = 1'000'000;
constexpr uint32_t altas = 100'000;

// La carpeta temporal de los bancos; se borra con todo lo que tenga al terminar.
class Carpeta {
  public:
    Carpeta() {
        std::string plantilla = (fs::temp_directory_path() / "veldra-banco-XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
        ruta_ = plantilla;
    }
    ~Carpeta() {
        std::error_code e;
        fs::remove_all(ruta_, e);
    }
    const fs::path& ruta() const { return ruta_; }

  private:
    fs::path ruta_;
};

Carpeta& carpeta() {
    static Carpeta c;
    return c;
}

const std::string& tabla_grande() {
    static const std::string ruta = [] {
        if (const char* r = std::getenv("VELDRA_BANCO_TABLA")) return std::string(r);
        std::string r = (carpeta().ruta() / "inventario.dbf").string();
        crear_inventario(r, registros_recorrido);
        return r;
    }();
    return ruta;
}

// Las filas de las altas, hechas una vez: se mide el motor, no el armado de las filas.
const std::vector<Asignaciones>& filas() {
    static const std::vector<Asignaciones> v = [] {
        std::vector<Asignaciones> f;
        f.reserve(altas);
        for (uint32_t i = 0; i < altas; ++i)
            f.push_back(fila_inventario(i));
        return f;
    }();
    return v;
}

// Recorre la tabla grande leyendo el código y el precio A de cada registro
// (state.range(0) == 1), o sin leer ningún campo (0): lo que cuesta solo el recorrido.
void BM_Recorrer(benchmark::State& state) {
    const bool leer_campos = state.range(0) != 0;
    OpcionesApertura op;
    op.solo_lectura = true;
    auto t = Tabla::abrir(tabla_grande(), op);
    const int codigo = t->indice_obligatorio("codart");
    const int precio = t->indice_obligatorio("precio_a");
    const uint32_t total = t->total_registros();
    for (auto _ : state) {
        size_t letras = 0;
        double suma = 0;
        uint32_t vistos = 0;
        t->recorrer([&](const Registro& r) {
            ++vistos;
            if (leer_campos) {
                letras += r.valor(codigo).texto().size();
                suma += r.valor(precio).numero();
            }
            return true;
        });
        if (vistos != total) state.SkipWithError("el recorrido no vio todos los registros");
        benchmark::DoNotOptimize(letras);
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * total);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(tabla_grande())));
    state.counters["registros"] = total;
}
BENCHMARK(BM_Recorrer)->ArgName("leer_campos")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Una tabla de inventario vacía, nueva, abierta compartida como la abre el programa.
std::unique_ptr<Tabla> tabla_vacia(bool sincronizar, std::string& ruta) {
    static int n = 0;
    ruta = (carpeta().ruta() / ("altas" + std::to_string(n++) + ".dbf")).string();
    OpcionesApertura op;
    op.sincronizar = sincronizar;
    return Tabla::crear(ruta, campos_inventario(), {}, op);
}

// Altas de `cantidad` registros de `lote` en `lote` (lote 1: una agregar() por registro).
// Cada vuelta empieza con una tabla vacía; crearla y borrarla queda fuera de la medida.
void agregar(benchmark::State& state, uint32_t cantidad, uint32_t lote, bool sincronizar) {
    const auto& f = filas();
    for (auto _ : state) {
        state.PauseTiming();
        std::string ruta;
        auto t = tabla_vacia(sincronizar, ruta);
        std::vector<Asignaciones> trozo;
        state.ResumeTiming();
        for (uint32_t i = 0; i < cantidad; i += lote) {
            if (lote == 1) {
                t->agregar(f[i]);
            } else {
                trozo.assign(f.begin() + i, f.begin() + std::min(cantidad, i + lote));
                t->agregar_varios(trozo);
            }
        }
        state.PauseTiming();
        if (t->total_registros() != cantidad) state.SkipWithError("faltan altas");
        t.reset();
        fs::remove(ruta);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * cantidad);
}

// range(0): sincronizar (fsync por llamada); range(1): cuántas altas.
void BM_AgregarUnoAUno(benchmark::State& state) {
    agregar(state, uint32_t(state.range(1)), 1, state.range(0) != 0);
}
BENCHMARK(BM_AgregarUnoAUno)
    ->ArgNames({"sincronizar", "altas"})
    ->Args({0, altas})
    ->Args({1, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// range(0): registros por llamada a agregar_varios(); range(1): sincronizar.
void BM_AgregarPorLotes(benchmark::State& state) {
    agregar(state, altas, uint32_t(state.range(0)), state.range(1) != 0);
}
BENCHMARK(BM_AgregarPorLotes)
    ->ArgNames({"lote", "sincronizar"})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
